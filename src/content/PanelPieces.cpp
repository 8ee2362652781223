// The options panel's small vocabulary: a tile stretched by its middle into a board,
// and captions, as pictures or as texts in the captions' look.
#include <cmath>
#include <memory>

#include "content/CarPieces.h"
#include "content/OptionsPanelBuild.h"
#include "content/OptionsPanelLayout.h"
#include "engine/ui/Fonts.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace content::options {

using engine::GameObject;

GameObject& sliced(GameObject& parent, const std::string& name, const std::string& spriteName,
                   engine::Vec2 size, float rim, engine::Color tint) {
    GameObject& root = GameObject::create(name, &parent);
    root.transform().size = size;
    const engine::ui::SpritePtr whole = car::sprite(spriteName);
    if (!whole) return root;
    const float ppu = whole->pixelsPerUnit, rp = rim * ppu;
    const engine::Rect r = whole->rect;
    // Columns and rows of the source (pixels, y down) and of the target (units, y up).
    const float srcX[4] = {r.x, r.x + rp, r.x + r.w - rp, r.x + r.w};
    const float srcY[4] = {r.y + r.h, r.y + r.h - rp, r.y + rp, r.y}; // bottom to top
    const float dstX[4] = {-size.x / 2, -size.x / 2 + rim, size.x / 2 - rim, size.x / 2};
    const float dstY[4] = {-size.y / 2, -size.y / 2 + rim, size.y / 2 - rim, size.y / 2};
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            auto piece = std::make_shared<engine::ui::Sprite>(*whole);
            piece->name = whole->name + "_" + std::to_string(j * 3 + i);
            piece->rect = {srcX[i], srcY[j + 1], srcX[i + 1] - srcX[i], srcY[j] - srcY[j + 1]};
            GameObject& cell = GameObject::create("slice" + std::to_string(j * 3 + i), &root);
            auto& image = cell.addComponent<engine::ui::Image>();
            image.sprite = piece;
            image.color = tint;
            cell.transform().size = {dstX[i + 1] - dstX[i], dstY[j + 1] - dstY[j]};
            cell.transform().localPosition = {(dstX[i] + dstX[i + 1]) / 2, (dstY[j] + dstY[j + 1]) / 2, 0};
        }
    }
    return root;
}

namespace {

engine::ui::Text& textObject(GameObject& parent, const std::string& name, const std::string& text,
                             bool japanese, int fontSize, engine::Color color, engine::Vec2 pos) {
    GameObject& obj = GameObject::create(name, &parent);
    obj.transform().size = {220, float(fontSize) * 2};
    obj.transform().localPosition = {pos.x, pos.y, 0};
    auto& t = obj.addComponent<engine::ui::Text>();
    t.text = text;
    t.fontSize = fontSize;
    t.font = japanese ? engine::ui::fonts::kDefaultFamily : engine::ui::fonts::kLatinFamily;
    t.color = color;
    return t;
}

} // namespace

GameObject& caption(GameObject& parent, const std::string& name, const std::string& text, bool japanese,
                    int fontSize, engine::Color ink) {
    return caption(parent, name, text, japanese, fontSize, ink, kCaptionRim);
}

GameObject& caption(GameObject& parent, const std::string& name, const std::string& text, bool japanese,
                    int fontSize, engine::Color ink, engine::Color rim) {
    GameObject& root = GameObject::create(name, &parent);
    // The rim: white copies around the ink, as the caption pictures are drawn.
    const float d = kCaptionRimWidth;
    for (int k = 0; k < 8; ++k) {
        const float a = float(k) * 3.14159265f / 4;
        textObject(root, "rim", text, japanese, fontSize, rim, {d * std::cos(a), d * std::sin(a)});
    }
    // The installed faces are regular; the caption pictures are bold. Two ink copies
    // a hair apart thicken the strokes to match.
    for (float dx : {-kCaptionEmbolden, kCaptionEmbolden})
        textObject(root, "ink", text, japanese, fontSize, ink, {dx, 0});
    return root;
}

GameObject& spriteCaption(GameObject& parent, const std::string& stem, engine::Vec2 pos) {
    GameObject& group = car::holder(parent, "name", pos);
    car::picture(group, "Jp", stem + "_Jp", {0, 0});
    car::picture(group, "En", stem + "_En", {0, 0});
    return group;
}

GameObject& textCaption(GameObject& parent, const std::string& name, const std::string& jp,
                        const std::string& en, engine::Vec2 pos) {
    GameObject& group = car::holder(parent, name, pos);
    caption(group, "Jp", jp, true, kCaptionFontSize, kCaptionInk);
    caption(group, "En", en, false, kCaptionFontSize, kCaptionInk);
    return group;
}

} // namespace content::options
