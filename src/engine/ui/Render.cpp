// Drawing a DrawList with an SDL renderer.
#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>
#include <vector>

#include "engine/ui/DrawList.h"
#include "engine/ui/Texture.h"

namespace engine::ui {
namespace {
Uint8 channel(float v) { return Uint8(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }

// Every corner of the command on one of two columns and one of two rows.
bool upright(const std::vector<Vertex>& vs) {
    if (vs.empty()) return false;
    const Vec2 a = vs[0].pos;
    float x2 = a.x, y2 = a.y;
    for (const Vertex& v : vs) {
        if (v.pos.x != a.x) {
            if (x2 != a.x && v.pos.x != x2) return false;
            x2 = v.pos.x;
        }
        if (v.pos.y != a.y) {
            if (y2 != a.y && v.pos.y != y2) return false;
            y2 = v.pos.y;
        }
    }
    return true;
}

float whole(float v) { return std::floor(v + 0.5f); }

struct Box {
    float x0, y0, x1, y1;
};

// The command's bounds when it is a whole upright rectangle: two triangles, each of
// three of its corners, leaving out opposite corners.
bool rectangle(const std::vector<Vertex>& v, Box& box) {
    if (v.size() != 6 || !upright(v)) return false;
    box = {v[0].pos.x, v[0].pos.y, v[0].pos.x, v[0].pos.y};
    for (const Vertex& p : v) {
        box.x0 = std::min(box.x0, p.pos.x), box.x1 = std::max(box.x1, p.pos.x);
        box.y0 = std::min(box.y0, p.pos.y), box.y1 = std::max(box.y1, p.pos.y);
    }
    int missing[2];
    for (std::size_t t = 0; t < 2; ++t) {
        int corners = 0;
        for (std::size_t k = 0; k < 3; ++k) {
            const Vec2 p = v[t * 3 + k].pos;
            corners |= 1 << ((p.x == box.x1 ? 1 : 0) | (p.y == box.y1 ? 2 : 0));
        }
        // Three corners of four: one bit of the four left out.
        static const int kLeftOut[16] = {-1, -1, -1, -1, -1, -1, -1, 3, -1, -1, -1, 2, -1, 1, 0, -1};
        missing[t] = kLeftOut[corners];
        if (missing[t] < 0) return false;
    }
    return (missing[0] ^ missing[1]) == 3;
}

// The rectangle's pixels, each edge rounded on its own.
SDL_Rect onPixels(const Box& b) {
    return {int(whole(b.x0)), int(whole(b.y0)), int(whole(b.x1) - whole(b.x0)),
            int(whole(b.y1) - whole(b.y0))};
}

// The texture coordinates a command spans, as a box (x: u, y: v); it has vertices.
Box uvBox(const DrawCommand& c) {
    const Vec2 first = c.vertices[0].uv;
    Box b{first.x, first.y, first.x, first.y};
    for (const Vertex& p : c.vertices) {
        b.x0 = std::min(b.x0, p.uv.x), b.x1 = std::max(b.x1, p.uv.x);
        b.y0 = std::min(b.y0, p.uv.y), b.y1 = std::max(b.y1, p.uv.y);
    }
    return b;
}

// v when it is a whole number, else -1. The software renderer cuts a texture
// coordinate times the size down to a whole texel: 281.99997 shows from texel 281.
int exactly(float v) { return v >= 0 && v == std::floor(v) ? int(v) : -1; }

// Whether each corner of a rectangle command carries the texture's matching corner
// (not turned, not mirrored).
bool unmirrored(const DrawCommand& c, const Box& b) {
    const Box uv = uvBox(c);
    for (const Vertex& p : c.vertices)
        if ((p.pos.x == b.x0) != (p.uv.x == uv.x0) || (p.pos.y == b.y0) != (p.uv.y == uv.y0)) return false;
    return true;
}

// The command's rectangle as SDL_RenderCopy takes it when it is an upright quad,
// unturned and unmirrored, showing a region of whole even texels at exactly half its
// size in whole pixels: then the half-size copy of the texture, blitted unscaled,
// gives the very pixels of the scaled blit.
bool halfCopy(const DrawCommand& c, SDL_Rect& src, SDL_Rect& dst) {
    Box b{};
    if (!c.texture || !rectangle(c.vertices, b)) return false;
    if (!unmirrored(c, b)) return false;
    const Box uv = uvBox(c);
    const int w = c.texture->width(), h = c.texture->height();
    const int sx = exactly(uv.x0 * float(w)), sy = exactly(uv.y0 * float(h));
    const int sx1 = exactly(uv.x1 * float(w)), sy1 = exactly(uv.y1 * float(h));
    if (sx < 0 || sy < 0 || sx1 < 0 || sy1 < 0 || ((sx | sy | sx1 | sy1) & 1) != 0) return false;
    dst = onPixels(b);
    src = {sx / 2, sy / 2, (sx1 - sx) / 2, (sy1 - sy) / 2};
    return src.w > 0 && src.h > 0 && src.w == dst.w && src.h == dst.h;
}

bool software(SDL_Renderer* r) {
    SDL_RendererInfo info;
    return SDL_GetRendererInfo(r, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

// The area drawn on, in the coordinates of the commands.
Vec2 drawnSize(SDL_Renderer* r) {
    int w = 0, h = 0;
    SDL_RenderGetLogicalSize(r, &w, &h);
    if (w == 0 || h == 0) SDL_GetRendererOutputSize(r, &w, &h);
    return {float(w), float(h)};
}

// The texels a rectangle command reads, rounded outwards.
SDL_Rect texels(const DrawCommand& c) {
    const Box uv = uvBox(c);
    const float w = float(c.texture->width()), h = float(c.texture->height());
    const int x0 = int(std::floor(std::max(uv.x0, 0.0f) * w)),
              y0 = int(std::floor(std::max(uv.y0, 0.0f) * h));
    const int x1 = int(std::ceil(std::min(uv.x1, 1.0f) * w)), y1 = int(std::ceil(std::min(uv.y1, 1.0f) * h));
    return {x0, y0, x1 - x0, y1 - y0};
}

// Whether every texel of `region` of the renderer's copy `tex` is opaque: read back
// once through a target texture, then known by the pixels' version and the region.
bool opaque(SDL_Renderer* r, SDL_Texture* tex, unsigned version, const SDL_Rect& region) {
    using Key = std::tuple<unsigned, int, int, int, int>;
    static std::map<Key, bool> known;
    const Key key{version, region.x, region.y, region.w, region.h};
    if (auto it = known.find(key); it != known.end()) return it->second;
    const long kMostTexels = 1L << 22;
    if (region.w <= 0 || region.h <= 0 || long(region.w) * region.h > kMostTexels) return false;
    if (known.size() > 4096) known.clear(); // pixels that change (a camera) leave old versions behind
    GpuTexturePtr copy(
        SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, region.w, region.h));
    std::vector<Uint8> pixels(std::size_t(region.w) * std::size_t(region.h) * 4);
    bool read = false;
    if (copy) {
        SDL_Texture* was = SDL_GetRenderTarget(r);
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_NONE);
        SDL_SetTextureColorMod(tex, 255, 255, 255);
        SDL_SetTextureAlphaMod(tex, 255);
        read = SDL_SetRenderTarget(r, copy.get()) == 0 && SDL_RenderCopy(r, tex, &region, nullptr) == 0 &&
               SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), region.w * 4) == 0;
        SDL_SetRenderTarget(r, was);
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    }
    bool all = read;
    for (std::size_t k = 3; all && k < pixels.size(); k += 4)
        all = pixels[k] == 255;
    known.emplace(key, all);
    return all;
}

// Copies `from` (all of it without `src`) onto `dst` in the command's colour; one that
// covers what is under it replaces it instead of blending.
void copyTinted(SDL_Renderer* r, SDL_Texture* from, const SDL_Rect* src, const SDL_Rect& dst, SDL_Color col,
                bool covers) {
    SDL_SetTextureColorMod(from, col.r, col.g, col.b);
    SDL_SetTextureAlphaMod(from, col.a);
    if (covers) SDL_SetTextureBlendMode(from, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(r, from, src, &dst);
    if (covers) SDL_SetTextureBlendMode(from, SDL_BLENDMODE_BLEND);
}

// An untextured opaque quad over the whole of `size`: nothing under it shows.
bool coversAll(const DrawCommand& c, Vec2 size) {
    Box b{};
    if (c.texture || channel(c.color.a) != 255 || !rectangle(c.vertices, b)) return false;
    return whole(b.x0) <= 0 && whole(b.y0) <= 0 && whole(b.x1) >= size.x && whole(b.y1) >= size.y;
}
} // namespace

void render(SDL_Renderer* renderer, const DrawList& list) {
    const std::vector<DrawCommand>& commands = list.commands();
    // What an opaque quad over everything hides is not drawn.
    std::size_t first = 0;
    const Vec2 size = drawnSize(renderer);
    for (std::size_t i = commands.size(); i-- > 0;)
        if (coversAll(commands[i], size)) {
            first = i;
            break;
        }
    // The software renderer scales with a fresh filtered copy in every blit; at a
    // scale of 1 the 2 x art is shown from copies halved once.
    float sx = 0, sy = 0;
    SDL_RenderGetScale(renderer, &sx, &sy);
    const bool halves = sx == 1 && sy == 1 && software(renderer);
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    SDL_SetRenderDrawBlendMode(renderer, mode);
    Uint8 was[4];
    SDL_GetRenderDrawColor(renderer, &was[0], &was[1], &was[2], &was[3]);
    std::vector<SDL_Vertex> buffer;
    for (std::size_t i = first; i < commands.size(); ++i) {
        const DrawCommand& c = commands[i];
        SDL_Texture* tex = c.texture ? c.texture->gpu(renderer) : nullptr;
        if (c.texture && !tex) continue; // empty or failed texture: nothing to show
        const SDL_Color col{channel(c.color.r), channel(c.color.g), channel(c.color.b), channel(c.color.a)};
        Box box{};
        const bool rect = rectangle(c.vertices, box);
        // An opaque region of a texture replaces what is under it (the software
        // renderer's filter reads only inside the region); blending it costs a read
        // of every pixel under it.
        const bool covers =
            rect && tex && halves && col.a == 255 && opaque(renderer, tex, c.texture->version(), texels(c));
        SDL_Rect src, dst;
        if (halves && halfCopy(c, src, dst))
            if (SDL_Texture* half = c.texture->halved(renderer)) {
                copyTinted(renderer, half, &src, dst, col, covers);
                continue;
            }
        // Any other scaled rectangle: the renderer scales it into a copy of its own
        // size and blends that; the copy made once and kept gives the same pixels.
        if (halves && rect && tex && unmirrored(c, box)) {
            const SDL_Rect at = onPixels(box);
            std::vector<float> key{float(at.w), float(at.h)};
            for (const Vertex& v : c.vertices)
                key.insert(key.end(),
                           {whole(v.pos.x) - float(at.x), whole(v.pos.y) - float(at.y), v.uv.x, v.uv.y});
            SDL_Texture* piece = c.texture->piece(renderer, key, at.w, at.h, [&](SDL_Texture* from) {
                buffer.clear();
                for (const Vertex& v : c.vertices)
                    buffer.push_back({{whole(v.pos.x) - float(at.x), whole(v.pos.y) - float(at.y)},
                                      {255, 255, 255, 255},
                                      {v.uv.x, v.uv.y}});
                return SDL_RenderGeometry(renderer, from, buffer.data(), int(buffer.size()), nullptr, 0) == 0;
            });
            if (piece) {
                copyTinted(renderer, piece, nullptr, at, col, covers);
                continue;
            }
        }
        // An opaque flat colour replaces what is under it; blending it costs a read of
        // every pixel. A flat rectangle is filled as one: the software renderer would
        // blend the geometry whatever the draw mode says.
        if (!tex && rect) {
            const SDL_BlendMode want = col.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
            if (want != mode) SDL_SetRenderDrawBlendMode(renderer, mode = want);
            SDL_SetRenderDrawColor(renderer, col.r, col.g, col.b, col.a);
            const SDL_Rect fill = onPixels(box);
            SDL_RenderFillRect(renderer, &fill);
            continue;
        }
        buffer.clear();
        // Upright quads go on whole pixels, each edge rounded on its own. The
        // software renderer blits them with their corner and their size each cut
        // to whole pixels, so at a canvas scale that is not whole two quads that
        // meet on one line could leave a row between them; rounded edges meet.
        const bool snap = upright(c.vertices);
        for (const Vertex& v : c.vertices) {
            const SDL_FPoint p =
                snap ? SDL_FPoint{whole(v.pos.x), whole(v.pos.y)} : SDL_FPoint{v.pos.x, v.pos.y};
            buffer.push_back({p, col, {v.uv.x, v.uv.y}});
        }
        if (mode != SDL_BLENDMODE_BLEND) SDL_SetRenderDrawBlendMode(renderer, mode = SDL_BLENDMODE_BLEND);
        if (covers) SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_NONE);
        SDL_RenderGeometry(renderer, tex, buffer.data(), int(buffer.size()), nullptr, 0);
        if (covers) SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    }
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer, was[0], was[1], was[2], was[3]);
}

} // namespace engine::ui
