// Drawing a DrawList with an SDL renderer.
#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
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

// A sprite's far corner is its corner plus its size, each a fraction of the page: on
// a page whose size is not a power of two the sum can land a hair off the texel
// boundary it means (1165.99994 for 1166). The software renderer cuts a coordinate
// times the size down to a whole texel, so the sprite would be read from one texel
// early, one texel too wide or too narrow, and drawn shifted or rescaled. A
// coordinate this close to a boundary is on it.
constexpr float kOnBoundary = 1.0f / 256; // texels

// The texel position of texture coordinate `v` on a side of `size` texels: on the
// boundary when it is that close to one.
float texelAt(float v, int size) {
    const float t = v * float(size), near = std::round(t);
    return std::fabs(t - near) <= kOnBoundary ? near : t;
}

// The coordinate given to the renderer for `v`: one on a texel boundary becomes the
// nearest coordinate that the renderer's cut reads as that boundary.
float forRenderer(float v, int size) {
    const float t = texelAt(v, size);
    if (t != std::floor(t) || v * float(size) == t) return v;
    float u = t / float(size);
    while (u * float(size) < t)
        u = std::nextafter(u, std::numeric_limits<float>::max());
    return u;
}

SDL_FPoint uvForRenderer(Vec2 uv, const Texture* t) {
    return t ? SDL_FPoint{forRenderer(uv.x, t->width()), forRenderer(uv.y, t->height())}
             : SDL_FPoint{uv.x, uv.y};
}

// v when it is a whole number, else -1.
int exactly(float v) { return v >= 0 && v == std::floor(v) ? int(v) : -1; }

// Whether each corner of a rectangle command carries the texture's matching corner
// (not turned, not mirrored). A side is told by the middle of the span: the corners
// of one side may differ in their last bit.
bool unmirrored(const DrawCommand& c, const Box& b) {
    const Box uv = uvBox(c);
    const float mu = (uv.x0 + uv.x1) / 2, mv = (uv.y0 + uv.y1) / 2;
    for (const Vertex& p : c.vertices)
        if ((p.pos.x == b.x0) != (p.uv.x < mu) || (p.pos.y == b.y0) != (p.uv.y < mv)) return false;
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
    const int sx = exactly(texelAt(uv.x0, w)), sy = exactly(texelAt(uv.y0, h));
    const int sx1 = exactly(texelAt(uv.x1, w)), sy1 = exactly(texelAt(uv.y1, h));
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
    const int w = c.texture->width(), h = c.texture->height();
    const int x0 = int(std::floor(texelAt(std::max(uv.x0, 0.0f), w))),
              y0 = int(std::floor(texelAt(std::max(uv.y0, 0.0f), h)));
    const int x1 = int(std::ceil(texelAt(std::min(uv.x1, 1.0f), w))),
              y1 = int(std::ceil(texelAt(std::min(uv.y1, 1.0f), h)));
    return {x0, y0, x1 - x0, y1 - y0};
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

// What the commands of one list share while it is drawn.
struct Pass {
    SDL_Renderer* renderer;
    // At a scale of 1 on the software renderer, which scales with a fresh filtered
    // copy in every blit and turns quads in slow triangles: the 2 x art is shown from
    // copies halved once, other scaled or turned quads from pieces drawn once.
    bool software;
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    std::vector<SDL_Vertex>& vertices;

    void blendDrawing(SDL_BlendMode want) {
        if (want != mode) SDL_SetRenderDrawBlendMode(renderer, mode = want);
    }
};

// The first command to draw: what an opaque quad over everything hides is not drawn.
std::size_t firstShown(const std::vector<DrawCommand>& commands, Vec2 size) {
    for (std::size_t i = commands.size(); i-- > 0;)
        if (coversAll(commands[i], size)) return i;
    return 0;
}

// How a copy is tinted and blended, as Texture::piece tells its looks apart.
std::uint64_t lookOf(SDL_Color col, bool covers) {
    return std::uint64_t(col.r) << 32 | std::uint64_t(col.g) << 24 | std::uint64_t(col.b) << 16 |
           std::uint64_t(col.a) << 8 | (covers ? Texture::kUnblended : 0);
}

// An upright quad of the 2 x art at exactly half its size: the half-size copy of the
// texture, blitted unscaled, gives the very pixels of the scaled blit.
bool drawHalved(Pass& p, const DrawCommand& c, SDL_Color col, bool covers) {
    SDL_Rect src, dst;
    if (!p.software || !halfCopy(c, src, dst)) return false;
    SDL_Texture* half = c.texture->halved(p.renderer);
    if (!half) return false;
    // Its own piece once it shows again: the blit then reads a few rows of its own
    // instead of rows of a whole page, far apart.
    Texture::PieceKey key;
    key.values[0] = float(src.w);
    key.values[1] = float(src.h);
    key.values[2] = -1; // no corner of a drawn piece lies there
    key.values[3] = float(src.x);
    key.values[4] = float(src.y);
    const struct {
        SDL_Renderer* r;
        SDL_Texture* half;
        const SDL_Rect& src;
    } job{p.renderer, half, src};
    SDL_Texture* piece =
        c.texture->piece(p.renderer, key, src.w, src.h, lookOf(col, covers), [&job](SDL_Texture*) {
            SDL_SetTextureBlendMode(job.half, SDL_BLENDMODE_NONE);
            SDL_SetTextureColorMod(job.half, 255, 255, 255);
            SDL_SetTextureAlphaMod(job.half, 255);
            const bool ok = SDL_RenderCopy(job.r, job.half, &job.src, nullptr) == 0;
            SDL_SetTextureBlendMode(job.half, SDL_BLENDMODE_BLEND);
            return ok;
        });
    if (piece)
        copyTinted(p.renderer, piece, nullptr, dst, col, covers);
    else
        copyTinted(p.renderer, half, &src, dst, col, covers);
    return true;
}

// The pixels a quad covers, its corners' coordinates rounded outwards; upright ones
// with each edge rounded on its own, as drawGeometry puts them.
SDL_Rect pieceBox(bool upright, const Box& b) {
    if (upright) return onPixels(b);
    const int x0 = int(std::floor(b.x0)), y0 = int(std::floor(b.y0));
    return {x0, y0, int(std::ceil(b.x1)) - x0, int(std::ceil(b.y1)) - y0};
}

Box bounds(const std::vector<Vertex>& vs) {
    Box b{vs[0].pos.x, vs[0].pos.y, vs[0].pos.x, vs[0].pos.y};
    for (const Vertex& v : vs) {
        b.x0 = std::min(b.x0, v.pos.x), b.x1 = std::max(b.x1, v.pos.x);
        b.y0 = std::min(b.y0, v.pos.y), b.y1 = std::max(b.y1, v.pos.y);
    }
    return b;
}

// A vertex of the command drawn into a piece whose top-left pixel is `at`; upright
// quads on whole pixels (see drawGeometry). Subtracting a whole number keeps a
// turned corner's position exact, so the triangles cover the same pixels.
SDL_FPoint inPiece(const Vertex& v, bool upright, const SDL_Rect& at) {
    const SDL_FPoint p = upright ? SDL_FPoint{whole(v.pos.x), whole(v.pos.y)} : SDL_FPoint{v.pos.x, v.pos.y};
    return {p.x - float(at.x), p.y - float(at.y)};
}

// Any other scaled or turned quad: the renderer scales an upright one into a copy of
// its own size and blends that, and turns a turned one texel by texel; the piece
// drawn once and kept gives the same pixels. A sparkle's pieces come back in the
// same poses in every sparkle of its kind.
bool drawPiece(Pass& p, const DrawCommand& c, SDL_Color col, bool covers) {
    if (!p.software || !c.texture || c.vertices.size() != 6) return false;
    const bool flat = upright(c.vertices);
    Box b = bounds(c.vertices);
    // A mirrored upright one the renderer flips in a copy of its own, which a piece
    // drawn unblended does not match.
    if (flat && (!rectangle(c.vertices, b) || !unmirrored(c, b))) return false;
    const SDL_Rect at = pieceBox(flat, b);
    Texture::PieceKey key;
    key.values[0] = float(at.w);
    key.values[1] = float(at.h);
    for (std::size_t k = 0; k < 6; ++k) {
        const SDL_FPoint q = inPiece(c.vertices[k], flat, at);
        const Vec2 uv = c.vertices[k].uv;
        std::copy_n(std::array<float, 4>{q.x, q.y, uv.x, uv.y}.begin(), 4, key.values.begin() + 2 + 4 * k);
    }
    // One reference captured: std::function then keeps it without allocating.
    const struct {
        Pass& p;
        const DrawCommand& c;
        const SDL_Rect& at;
        bool flat;
    } job{p, c, at, flat};
    SDL_Texture* piece =
        c.texture->piece(p.renderer, key, at.w, at.h, lookOf(col, covers), [&job](SDL_Texture* from) {
            job.p.vertices.clear();
            for (const Vertex& v : job.c.vertices)
                job.p.vertices.push_back(
                    {inPiece(v, job.flat, job.at), {255, 255, 255, 255}, uvForRenderer(v.uv, job.c.texture)});
            return SDL_RenderGeometry(job.p.renderer, from, job.p.vertices.data(), int(job.p.vertices.size()),
                                      nullptr, 0) == 0;
        });
    if (!piece) return false;
    copyTinted(p.renderer, piece, nullptr, at, col, covers);
    return true;
}

std::int32_t bitsOf(float v) {
    std::int32_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    return bits;
}

// A quad of a pose that comes back again and again (Texture::repeatPoses). The
// software renderer draws triangles from the whole pixels of their corners (it cuts
// the fractions off), so the corners' whole pixels, from their top-left one, and their
// texture coordinates name all it draws: one pose is one piece wherever it shows,
// made the first time.
bool drawPosed(Pass& p, const DrawCommand& c, SDL_Color col, bool covers) {
    if (!p.software || covers || !c.texture || c.vertices.size() != 6 || !c.texture->posesRepeat(texels(c)))
        return false;
    const bool flat = upright(c.vertices);
    Box b{};
    if (flat && (!rectangle(c.vertices, b) || !unmirrored(c, b))) return false;
    const SDL_Rect origin{};
    std::array<SDL_Point, 6> at{};
    SDL_Point lo{INT_MAX, INT_MAX}, hi{INT_MIN, INT_MIN};
    for (std::size_t k = 0; k < 6; ++k) {
        const SDL_FPoint q = inPiece(c.vertices[k], flat, origin);
        at[k] = {int(std::floor(q.x)), int(std::floor(q.y))};
        lo = {std::min(lo.x, at[k].x), std::min(lo.y, at[k].y)};
        hi = {std::max(hi.x, at[k].x), std::max(hi.y, at[k].y)};
    }
    if (hi.x == lo.x || hi.y == lo.y) return true; // no area: the renderer draws nothing of it
    PosePieces::Key key{};
    for (std::size_t k = 0; k < 6; ++k) {
        key[4 * k] = at[k].x - lo.x;
        key[4 * k + 1] = at[k].y - lo.y;
        key[4 * k + 2] = bitsOf(c.vertices[k].uv.x);
        key[4 * k + 3] = bitsOf(c.vertices[k].uv.y);
    }
    const struct {
        Pass& p;
        const DrawCommand& c;
        const PosePieces::Key& key;
    } job{p, c, key};
    SDL_Texture* piece =
        c.texture->posePiece(p.renderer, key, hi.x - lo.x, hi.y - lo.y, [&job](SDL_Texture* from) {
            job.p.vertices.clear();
            for (std::size_t k = 0; k < 6; ++k)
                job.p.vertices.push_back({{float(job.key[4 * k]), float(job.key[4 * k + 1])},
                                          {255, 255, 255, 255},
                                          {job.c.vertices[k].uv.x, job.c.vertices[k].uv.y}});
            return SDL_RenderGeometry(job.p.renderer, from, job.p.vertices.data(), int(job.p.vertices.size()),
                                      nullptr, 0) == 0;
        });
    if (!piece) return false;
    copyTinted(p.renderer, piece, nullptr, {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y}, col, false);
    return true;
}

// A flat rectangle is filled as one: the software renderer would blend the geometry
// whatever the draw mode says. An opaque one replaces what is under it; blending it
// costs a read of every pixel.
bool fillFlat(Pass& p, const DrawCommand& c, SDL_Color col) {
    Box box{};
    if (c.texture || !rectangle(c.vertices, box)) return false;
    p.blendDrawing(col.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(p.renderer, col.r, col.g, col.b, col.a);
    const SDL_Rect fill = onPixels(box);
    SDL_RenderFillRect(p.renderer, &fill);
    return true;
}

// The general way: the command's triangles. Upright quads go on whole pixels, each
// edge rounded on its own. The software renderer blits them with their corner and
// their size each cut to whole pixels, so at a canvas scale that is not whole two
// quads that meet on one line could leave a row between them; rounded edges meet.
void drawGeometry(Pass& p, const DrawCommand& c, SDL_Texture* tex, SDL_Color col, bool covers) {
    p.vertices.clear();
    const bool snap = upright(c.vertices);
    for (const Vertex& v : c.vertices) {
        const SDL_FPoint q = snap ? SDL_FPoint{whole(v.pos.x), whole(v.pos.y)} : SDL_FPoint{v.pos.x, v.pos.y};
        p.vertices.push_back({q, col, uvForRenderer(v.uv, c.texture)});
    }
    p.blendDrawing(SDL_BLENDMODE_BLEND);
    if (covers) SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_NONE);
    SDL_RenderGeometry(p.renderer, tex, p.vertices.data(), int(p.vertices.size()), nullptr, 0);
    if (covers) SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
}

// Whether a command draws its rectangle opaque: a flat one, or (on the software
// renderer, whose filter reads only inside a region) a region of opaque texels.
bool opaqueRectangle(const Pass& p, const DrawCommand& c, Box& box) {
    if (channel(c.color.a) != 255 || !rectangle(c.vertices, box)) return false;
    return !c.texture || (p.software && c.texture->opaque(texels(c)));
}

// A textured quad that replaces what is under it: blending it would cost a read of
// every pixel under it.
bool coversUnder(const Pass& p, const DrawCommand& c) {
    Box box{};
    return c.texture && opaqueRectangle(p, c, box);
}

bool inside(const SDL_Rect& a, const SDL_Rect& b) {
    return a.x >= b.x && a.y >= b.y && a.x + a.w <= b.x + b.w && a.y + a.h <= b.y + b.h;
}

// Marks the commands from `first` on of which nothing shows: transparent ones, those
// off the drawn area and those under a later opaque rectangle.
void markHidden(const Pass& p, const std::vector<DrawCommand>& commands, std::size_t first, Vec2 size,
                std::vector<char>& hidden) {
    static std::vector<SDL_Rect> opaqueLater; // kept: a frame allocates nothing
    opaqueLater.clear();
    hidden.assign(commands.size(), 0);
    const SDL_Rect area{0, 0, int(size.x), int(size.y)};
    for (std::size_t i = commands.size(); i-- > first;) {
        const DrawCommand& c = commands[i];
        if (c.vertices.empty() || channel(c.color.a) == 0) {
            hidden[i] = 1;
            continue;
        }
        const SDL_Rect around = pieceBox(false, bounds(c.vertices));
        SDL_Rect seen{};
        hidden[i] = SDL_IntersectRect(&around, &area, &seen) != SDL_TRUE ||
                    std::any_of(opaqueLater.begin(), opaqueLater.end(),
                                [&](const SDL_Rect& r) { return inside(seen, r); });
        Box box{};
        if (!hidden[i] && opaqueRectangle(p, c, box)) opaqueLater.push_back(onPixels(box));
    }
}
} // namespace

bool hidesAll(SDL_Renderer* renderer, const DrawList& list) {
    const Vec2 size = drawnSize(renderer);
    const auto& commands = list.commands();
    return std::any_of(commands.begin(), commands.end(),
                       [&](const DrawCommand& c) { return coversAll(c, size); });
}

void render(SDL_Renderer* renderer, const DrawList& list) {
    const std::vector<DrawCommand>& commands = list.commands();
    float sx = 0, sy = 0;
    SDL_RenderGetScale(renderer, &sx, &sy);
    static std::vector<SDL_Vertex> vertices; // kept from list to list: drawing allocates nothing
    Pass p{renderer, sx == 1 && sy == 1 && software(renderer), SDL_BLENDMODE_BLEND, vertices};
    SDL_SetRenderDrawBlendMode(renderer, p.mode);
    Uint8 was[4];
    SDL_GetRenderDrawColor(renderer, &was[0], &was[1], &was[2], &was[3]);
    const Vec2 size = drawnSize(renderer);
    const std::size_t first = firstShown(commands, size);
    static std::vector<char> hidden;
    markHidden(p, commands, first, size, hidden);
    for (std::size_t i = first; i < commands.size(); ++i) {
        const DrawCommand& c = commands[i];
        if (hidden[i]) continue;
        SDL_Texture* tex = c.texture ? c.texture->gpu(renderer) : nullptr;
        if (c.texture && !tex) continue; // empty or failed texture: nothing to show
        if (c.texture) c.texture->shown();
        const SDL_Color col{channel(c.color.r), channel(c.color.g), channel(c.color.b), channel(c.color.a)};
        const bool covers = coversUnder(p, c);
        if (drawHalved(p, c, col, covers) || drawPosed(p, c, col, covers) || drawPiece(p, c, col, covers) ||
            fillFlat(p, c, col))
            continue;
        drawGeometry(p, c, tex, col, covers);
    }
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer, was[0], was[1], was[2], was[3]);
    Texture::frameDrawn();
}

} // namespace engine::ui
