#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Fonts.h"
#include "engine/ui/LineBreak.h"
#include "engine/ui/Patch.h"
#include "engine/ui/Texture.h"

namespace engine::ui {
namespace {

int wrappedAlign(Text::Align a) {
    switch (a) {
    case Text::Align::Left: return TTF_WRAPPED_ALIGN_LEFT;
    case Text::Align::Right: return TTF_WRAPPED_ALIGN_RIGHT;
    case Text::Align::Center: break;
    }
    return TTF_WRAPPED_ALIGN_CENTER;
}

// The text with a newline wherever its lines end at that width (pixels). Our own
// breaks: the font's would cut a word written without spaces anywhere.
std::string brokenToWidth(TTF_Font* font, const std::string& s, int wrapPx) {
    std::string out;
    const auto width = [font](const std::string& piece) {
        int w = 0;
        return TTF_SizeUTF8(font, piece.c_str(), &w, nullptr) == 0 ? w : 0;
    };
    const std::vector<std::string> lines = breakLines(s, wrapPx, width);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) out += '\n';
        out += lines[i];
    }
    return out;
}

// A text drawn as one line (no break asked for): only these are rasterised ahead.
bool oneLine(const std::string& s, bool wraps) { return !wraps && s.find('\n') == std::string::npos; }

// White glyphs; the colour comes from the vertices, so recolouring costs nothing.
// wrapPx 0: lines end only at '\n'.
std::shared_ptr<Texture> renderString(const TextLook& look) {
    const std::string& s = look.text;
    const bool single = oneLine(s, look.wrapPx > 0);
    SurfacePtr surface(single ? fonts::takeRasterised(s, look.font, look.px) : nullptr);
    if (!surface) {
        TTF_Font* font = fonts::get(look.font, look.px);
        if (!font) return nullptr;
        const SDL_Color white{255, 255, 255, 255};
        if (single) {
            surface.reset(TTF_RenderUTF8_Blended(font, s.c_str(), white));
        } else {
            const std::string lines = look.wrapPx > 0 ? brokenToWidth(font, s, look.wrapPx) : s;
            TTF_SetFontWrappedAlign(font, wrappedAlign(Text::Align(look.align)));
            surface.reset(
                TTF_RenderUTF8_Blended_Wrapped(font, lines.c_str(), white, 0)); // ends lines at '\n' only
        }
    }
    if (!surface) {
        log::warning("text: cannot render \"" + s + "\": " + TTF_GetError());
        return nullptr;
    }
    return std::make_shared<Texture>(std::move(surface));
}

// The pictures of the texts on show, by look. A caption is ten texts alike (its rim's
// eight and its ink's two) and a panel repeats "ON" and "OFF" on every row: one
// picture each is a tenth of the memory and of the rasterising.
std::map<TextLook, std::weak_ptr<Texture>>& shownPictures() {
    static std::map<TextLook, std::weak_ptr<Texture>> shown;
    return shown;
}

std::shared_ptr<Texture> sharedPicture(const TextLook& look) {
    auto& shown = shownPictures();
    if (auto it = shown.find(look); it != shown.end())
        if (std::shared_ptr<Texture> picture = it->second.lock()) return picture;
    std::shared_ptr<Texture> picture = renderString(look);
    std::erase_if(shown, [](const auto& entry) { return entry.second.expired(); });
    if (picture) shown[look] = picture;
    return picture;
}

// Pixels per canvas unit where this object draws: its outermost canvas's scale.
float canvasScale(const GameObject& obj) {
    float scale = 1;
    for (const GameObject* o = &obj; o; o = o->parent())
        if (const Canvas* c = o->getComponent<Canvas>()) scale = c->scaleFactor();
    return scale;
}

} // namespace

std::size_t Text::picturesKept() {
    std::size_t n = 0;
    for (const auto& [look, picture] : shownPictures())
        n += !picture.expired();
    return n;
}

void Text::awake() { rasteriseAhead(); }
void Text::start() { rasteriseAhead(); }

void Text::rasteriseAhead() const {
    if (text.empty() || fontSize <= 0 || !oneLine(text, wrap)) return;
    const int px = std::max(1, int(std::lround(float(fontSize) * canvasScale(gameObject()))));
    fonts::rasteriseAhead(text, font, px);
}

// Glyphs are rasterised at the canvas's pixel size, so they stay sharp on any screen;
// the object's own scale (a pulse, a pop) stretches the cached picture instead.
void Text::draw(DrawList& out, const DrawContext& ctx) const {
    const Color c = tinted(ctx);
    if (c.a <= 0 || text.empty() || fontSize <= 0) return;
    const int px = std::max(1, int(std::lround(float(fontSize) * ctx.scale)));
    const Rect r = transform().localRect();
    const int wrapPx = wrap ? std::max(1, int(std::lround(r.w * ctx.scale))) : 0;
    TextLook& was = cachedFrom_;
    if (was.text != text || was.font != font || was.px != px || was.align != int(align) ||
        was.wrapPx != wrapPx) {
        was = {text, font, px, int(align), wrapPx};
        cache_ = sharedPicture(was);
    }
    if (!cache_ || cache_->width() == 0) return;

    const float unitsPerPixel = float(fontSize) / float(px);
    const float w = float(cache_->width()) * unitsPerPixel, h = float(cache_->height()) * unitsPerPixel;
    float x = r.x + (r.w - w) / 2;
    if (align == Align::Left) x = r.x;
    if (align == Align::Right) x = r.x + r.w - w;
    addQuad(out, ctx, Patch{{x, r.y + (r.h - h) / 2, w, h}}, cache_.get(), c);
}

} // namespace engine::ui
