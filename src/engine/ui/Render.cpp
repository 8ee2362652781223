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
#include "engine/ui/RectCover.h"
#include "engine/ui/Texture.h"

namespace engine::ui {
namespace {
// Rounded half up as std::lround would, in double where v * 255 + 0.5 is exact: without
// a call, four times a command.
Uint8 channel(float v) { return Uint8(std::floor(double(std::clamp(v, 0.0f, 1.0f) * 255) + 0.5)); }

float whole(float v) { return std::floor(v + 0.5f); }

struct Box {
    float x0, y0, x1, y1;
};

// What the renderer works out about a command once a frame, before it draws: where it
// lies, what it reads and how it is drawn. Every test below reads it instead of the
// vertices again.
struct Shape {
    Box at{};                   // around its corners
    Box uv{};                   // around its texture coordinates (x: u, y: v)
    bool upright = false;       // every corner on one of two columns and one of two rows
    bool rectangle = false;     // upright, two triangles making up the whole of `at`
    bool unmirrored = false;    // a rectangle showing its texels unturned and unmirrored
    bool covers = false;        // drawn opaque over the whole of its rectangle
    SDL_Rect core{};            // else texels of it that are all opaque, if any
    bool hidden = false;        // nothing of it shows
    SDL_Texture* tex = nullptr; // the renderer's copy of its texture
    SDL_Color col{};
};

// Whether the two triangles of an upright quad within `box` make up all of it: each
// has three of its corners, leaving out opposite ones.
bool twoHalves(const std::vector<Vertex>& v, const Box& box) {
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

// Whether each corner of a rectangle command carries the texture's matching corner
// (not turned, not mirrored). A side is told by the middle of the span: the corners
// of one side may differ in their last bit.
bool unmirrored(const DrawCommand& c, const Shape& s) {
    const float mu = (s.uv.x0 + s.uv.x1) / 2, mv = (s.uv.y0 + s.uv.y1) / 2;
    for (const Vertex& p : c.vertices)
        if ((p.pos.x == s.at.x0) != (p.uv.x < mu) || (p.pos.y == s.at.y0) != (p.uv.y < mv)) return false;
    return true;
}

// The bounds and the kind of quad of a command with vertices.
void measure(const DrawCommand& c, Shape& s) {
    const std::vector<Vertex>& vs = c.vertices;
    s.at = {vs[0].pos.x, vs[0].pos.y, vs[0].pos.x, vs[0].pos.y};
    s.uv = {vs[0].uv.x, vs[0].uv.y, vs[0].uv.x, vs[0].uv.y};
    for (const Vertex& v : vs) {
        s.at.x0 = std::min(s.at.x0, v.pos.x), s.at.x1 = std::max(s.at.x1, v.pos.x);
        s.at.y0 = std::min(s.at.y0, v.pos.y), s.at.y1 = std::max(s.at.y1, v.pos.y);
        s.uv.x0 = std::min(s.uv.x0, v.uv.x), s.uv.x1 = std::max(s.uv.x1, v.uv.x);
        s.uv.y0 = std::min(s.uv.y0, v.uv.y), s.uv.y1 = std::max(s.uv.y1, v.uv.y);
    }
    s.upright = true;
    for (const Vertex& v : vs)
        s.upright = s.upright && (v.pos.x == s.at.x0 || v.pos.x == s.at.x1) &&
                    (v.pos.y == s.at.y0 || v.pos.y == s.at.y1);
    s.rectangle = s.upright && vs.size() == 6 && twoHalves(vs, s.at);
    s.unmirrored = s.rectangle && c.texture && unmirrored(c, s);
}

// The rectangle's pixels, each edge rounded on its own.
SDL_Rect onPixels(const Box& b) {
    return {int(whole(b.x0)), int(whole(b.y0)), int(whole(b.x1) - whole(b.x0)),
            int(whole(b.y1) - whole(b.y0))};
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
    // The nearest texel boundary, or one half a texel off where t is halfway: then t
    // is no boundary either way.
    const float t = v * float(size), near = whole(t);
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

// The command's rectangle as SDL_RenderCopy takes it when it is an upright quad,
// unturned and unmirrored, showing a region of whole even texels at exactly half its
// size in whole pixels: then the half-size copy of the texture, blitted unscaled,
// gives the very pixels of the scaled blit.
bool halfCopy(const DrawCommand& c, const Shape& s, SDL_Rect& src, SDL_Rect& dst) {
    if (!c.texture || !s.unmirrored) return false;
    const int w = c.texture->width(), h = c.texture->height();
    const int sx = exactly(texelAt(s.uv.x0, w)), sy = exactly(texelAt(s.uv.y0, h));
    const int sx1 = exactly(texelAt(s.uv.x1, w)), sy1 = exactly(texelAt(s.uv.y1, h));
    if (sx < 0 || sy < 0 || sx1 < 0 || sy1 < 0 || ((sx | sy | sx1 | sy1) & 1) != 0) return false;
    dst = onPixels(s.at);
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
SDL_Rect texels(const DrawCommand& c, const Shape& s) {
    const int w = c.texture->width(), h = c.texture->height();
    const int x0 = int(std::floor(texelAt(std::max(s.uv.x0, 0.0f), w))),
              y0 = int(std::floor(texelAt(std::max(s.uv.y0, 0.0f), h)));
    const int x1 = int(std::ceil(texelAt(std::min(s.uv.x1, 1.0f), w))),
              y1 = int(std::ceil(texelAt(std::min(s.uv.y1, 1.0f), h)));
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
bool coversAll(const DrawCommand& c, const Shape& s, Vec2 size) {
    return !c.texture && s.covers && whole(s.at.x0) <= 0 && whole(s.at.y0) <= 0 && whole(s.at.x1) >= size.x &&
           whole(s.at.y1) >= size.y;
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

// How a copy is tinted and blended, as Texture::piece tells its looks apart.
std::uint64_t lookOf(SDL_Color col, bool covers) {
    return std::uint64_t(col.r) << 32 | std::uint64_t(col.g) << 24 | std::uint64_t(col.b) << 16 |
           std::uint64_t(col.a) << 8 | (covers ? Texture::kUnblended : 0);
}

// The piece of the half-size copy's pixels `src` (see Texture::piece), copied out of
// it unchanged, in the given look.
SDL_Texture* halfPiece(Pass& p, const DrawCommand& c, SDL_Texture* half, const SDL_Rect& src,
                       std::uint64_t look) {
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
    return c.texture->piece(p.renderer, key, src.w, src.h, look, [&job](SDL_Texture*) {
        SDL_SetTextureBlendMode(job.half, SDL_BLENDMODE_NONE);
        SDL_SetTextureColorMod(job.half, 255, 255, 255);
        SDL_SetTextureAlphaMod(job.half, 255);
        const bool ok = SDL_RenderCopy(job.r, job.half, &job.src, nullptr) == 0;
        SDL_SetTextureBlendMode(job.half, SDL_BLENDMODE_BLEND);
        return ok;
    });
}

// A blended piece of the 2 x art (`piece`, the half-size copy's pixels `src`) whose
// opaque block is large: the block is copied from a piece of its own, unblended, and
// the rest around it blended. Blending reads every pixel under it, where the block's
// copy is a plain copy of rows; a door is as much as nine tenths opaque paint.
// Untinted only: a tint rounds apart in the two ways of copying. False when it is not
// worth the four more copies, or the block's piece is not made yet.
bool copyAroundCore(Pass& p, const DrawCommand& c, const Shape& s, SDL_Texture* half, SDL_Texture* piece,
                    const SDL_Rect& src, const SDL_Rect& dst) {
    constexpr int kFewestPixels = 4096;
    const SDL_Color white{255, 255, 255, 255};
    if (s.covers || s.col.r != 255 || s.col.g != 255 || s.col.b != 255 || s.col.a != 255) return false;
    // The piece's pixels whose two by two texels lie in the block.
    const int x0 = (s.core.x - 2 * src.x + 1) / 2, y0 = (s.core.y - 2 * src.y + 1) / 2;
    const int x1 = std::min((s.core.x + s.core.w - 2 * src.x) / 2, src.w),
              y1 = std::min((s.core.y + s.core.h - 2 * src.y) / 2, src.h);
    if (s.core.w <= 0 || x0 < 0 || y0 < 0 || (x1 - x0) * (y1 - y0) < kFewestPixels) return false;
    const SDL_Rect block{src.x + x0, src.y + y0, x1 - x0, y1 - y0};
    SDL_Texture* opaque = halfPiece(p, c, half, block, lookOf(white, true));
    if (!opaque) return false;
    const SDL_Rect around[] = {
        {0, 0, src.w, y0}, {0, y1, src.w, src.h - y1}, {0, y0, x0, y1 - y0}, {x1, y0, src.w - x1, y1 - y0}};
    for (const SDL_Rect& part : around)
        if (part.w > 0 && part.h > 0)
            copyTinted(p.renderer, piece, &part, {dst.x + part.x, dst.y + part.y, part.w, part.h}, white,
                       false);
    copyTinted(p.renderer, opaque, nullptr, {dst.x + x0, dst.y + y0, block.w, block.h}, white, true);
    return true;
}

// An upright quad of the 2 x art at exactly half its size: the half-size copy of the
// texture, blitted unscaled, gives the very pixels of the scaled blit.
bool drawHalved(Pass& p, const DrawCommand& c, const Shape& s) {
    SDL_Rect src, dst;
    if (!p.software || !halfCopy(c, s, src, dst)) return false;
    SDL_Texture* half = c.texture->halved(p.renderer);
    if (!half) return false;
    // Its own piece once it shows again: the blit then reads a few rows of its own
    // instead of rows of a whole page, far apart.
    SDL_Texture* piece = halfPiece(p, c, half, src, lookOf(s.col, s.covers));
    if (!piece)
        copyTinted(p.renderer, half, &src, dst, s.col, s.covers);
    else if (!copyAroundCore(p, c, s, half, piece, src, dst))
        copyTinted(p.renderer, piece, nullptr, dst, s.col, s.covers);
    return true;
}

// The pixels a quad covers, its corners' coordinates rounded outwards; upright ones
// with each edge rounded on its own, as drawGeometry puts them.
SDL_Rect pieceBox(bool upright, const Box& b) {
    if (upright) return onPixels(b);
    const int x0 = int(std::floor(b.x0)), y0 = int(std::floor(b.y0));
    return {x0, y0, int(std::ceil(b.x1)) - x0, int(std::ceil(b.y1)) - y0};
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
bool drawPiece(Pass& p, const DrawCommand& c, const Shape& s) {
    if (!p.software || !c.texture || c.vertices.size() != 6) return false;
    // A mirrored upright one the renderer flips in a copy of its own, which a piece
    // drawn unblended does not match.
    if (s.upright && !s.unmirrored) return false;
    const SDL_Rect at = pieceBox(s.upright, s.at);
    Texture::PieceKey key;
    key.values[0] = float(at.w);
    key.values[1] = float(at.h);
    for (std::size_t k = 0; k < 6; ++k) {
        const SDL_FPoint q = inPiece(c.vertices[k], s.upright, at);
        const Vec2 uv = c.vertices[k].uv;
        std::copy_n(std::array<float, 4>{q.x, q.y, uv.x, uv.y}.begin(), 4, key.values.begin() + 2 + 4 * k);
    }
    // One reference captured: std::function then keeps it without allocating.
    const struct {
        Pass& p;
        const DrawCommand& c;
        const Shape& s;
        const SDL_Rect& at;
    } job{p, c, s, at};
    SDL_Texture* piece =
        c.texture->piece(p.renderer, key, at.w, at.h, lookOf(s.col, s.covers), [&job](SDL_Texture* from) {
            job.p.vertices.clear();
            for (const Vertex& v : job.c.vertices)
                job.p.vertices.push_back({inPiece(v, job.s.upright, job.at),
                                          {255, 255, 255, 255},
                                          uvForRenderer(v.uv, job.c.texture)});
            return SDL_RenderGeometry(job.p.renderer, from, job.p.vertices.data(), int(job.p.vertices.size()),
                                      nullptr, 0) == 0;
        });
    if (!piece) return false;
    copyTinted(p.renderer, piece, nullptr, at, s.col, s.covers);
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
bool drawPosed(Pass& p, const DrawCommand& c, const Shape& s) {
    if (!p.software || s.covers || !c.texture || c.vertices.size() != 6 ||
        !c.texture->posesRepeat(texels(c, s)))
        return false;
    const bool flat = s.upright;
    if (flat && !s.unmirrored) return false;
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
    copyTinted(p.renderer, piece, nullptr, {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y}, s.col, false);
    return true;
}

// A flat rectangle is filled as one: the software renderer would blend the geometry
// whatever the draw mode says. An opaque one replaces what is under it; blending it
// costs a read of every pixel.
bool fillFlat(Pass& p, const DrawCommand& c, const Shape& s) {
    if (c.texture || !s.rectangle) return false;
    p.blendDrawing(s.covers ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(p.renderer, s.col.r, s.col.g, s.col.b, s.col.a);
    const SDL_Rect fill = onPixels(s.at);
    SDL_RenderFillRect(p.renderer, &fill);
    return true;
}

// The general way: the command's triangles. Upright quads go on whole pixels, each
// edge rounded on its own. The software renderer blits them with their corner and
// their size each cut to whole pixels, so at a canvas scale that is not whole two
// quads that meet on one line could leave a row between them; rounded edges meet.
void drawGeometry(Pass& p, const DrawCommand& c, const Shape& s) {
    p.vertices.clear();
    for (const Vertex& v : c.vertices) {
        const SDL_FPoint q =
            s.upright ? SDL_FPoint{whole(v.pos.x), whole(v.pos.y)} : SDL_FPoint{v.pos.x, v.pos.y};
        p.vertices.push_back({q, s.col, uvForRenderer(v.uv, c.texture)});
    }
    p.blendDrawing(SDL_BLENDMODE_BLEND);
    if (s.covers && s.tex) SDL_SetTextureBlendMode(s.tex, SDL_BLENDMODE_NONE);
    SDL_RenderGeometry(p.renderer, s.tex, p.vertices.data(), int(p.vertices.size()), nullptr, 0);
    if (s.covers && s.tex) SDL_SetTextureBlendMode(s.tex, SDL_BLENDMODE_BLEND);
}

// Whether a textured rectangle's texels are all opaque, and else a block of them that
// is. A frame asks about the regions of the last in the same order: the answer for
// each command's place is kept, for the pixels it was given for (a texture's version
// is never reused, even by another).
struct OpacityMemo {
    const Texture* texture = nullptr;
    unsigned version = 0;
    SDL_Rect region{};
    bool opaque = false;
    SDL_Rect core{};
};
const OpacityMemo& opacityOf(const DrawCommand& c, const Shape& s, OpacityMemo& memo) {
    const SDL_Rect region = texels(c, s);
    if (memo.texture != c.texture || memo.version != c.texture->version() || memo.region.x != region.x ||
        memo.region.y != region.y || memo.region.w != region.w || memo.region.h != region.h) {
        const bool opaque = c.texture->opaque(region);
        memo = {c.texture, c.texture->version(), region, opaque,
                opaque ? SDL_Rect{} : c.texture->opaqueCore(region)};
    }
    return memo;
}

bool inside(const SDL_Rect& a, const SDL_Rect& b) {
    return a.x >= b.x && a.y >= b.y && a.x + a.w <= b.x + b.w && a.y + a.h <= b.y + b.h;
}

// Works out the shape of every command from the last back to the first that shows
// (the last opaque quad over everything hides all before it), and returns that
// first one. Nothing shows of a command that is transparent, off the drawn area or
// under later opaque rectangles (the car's walls and the view between them hide
// the fill behind them together). A rectangle is opaque when it is flat and opaque,
// or (on the software renderer, whose filter reads only inside a region) its
// texels are.
std::size_t classify(const Pass& p, const std::vector<DrawCommand>& commands, Vec2 size,
                     std::vector<Shape>& shapes) {
    static std::vector<SDL_Rect> opaqueLater; // kept: a frame allocates nothing
    static std::vector<OpacityMemo> memos;
    opaqueLater.clear();
    shapes.resize(commands.size());
    if (memos.size() < commands.size()) memos.resize(commands.size());
    const SDL_Rect area{0, 0, int(size.x), int(size.y)};
    for (std::size_t i = commands.size(); i-- > 0;) {
        const DrawCommand& c = commands[i];
        Shape& s = shapes[i];
        s = Shape{};
        s.col = {channel(c.color.r), channel(c.color.g), channel(c.color.b), channel(c.color.a)};
        s.hidden = c.vertices.empty() || s.col.a == 0;
        if (s.hidden) continue;
        measure(c, s);
        const SDL_Rect around = pieceBox(false, s.at);
        SDL_Rect seen{};
        s.hidden = SDL_IntersectRect(&around, &area, &seen) != SDL_TRUE ||
                   std::any_of(opaqueLater.begin(), opaqueLater.end(),
                               [&](const SDL_Rect& r) { return inside(seen, r); }) ||
                   coveredBy(seen, opaqueLater);
        if (s.hidden) continue;
        if (c.texture) {
            s.tex = c.texture->gpu(p.renderer);
            s.hidden = !s.tex; // empty or failed texture: nothing to show
        }
        if (!s.hidden && s.col.a == 255 && s.rectangle && (!c.texture || p.software)) {
            const OpacityMemo* m = c.texture ? &opacityOf(c, s, memos[i]) : nullptr;
            s.covers = !m || m->opaque;
            s.core = m ? m->core : SDL_Rect{};
        }
        if (s.covers) opaqueLater.push_back(onPixels(s.at));
        if (coversAll(c, s, size)) return i;
    }
    return 0;
}
} // namespace

bool hidesAll(SDL_Renderer* renderer, const DrawList& list) {
    const Vec2 size = drawnSize(renderer);
    return std::any_of(list.commands().begin(), list.commands().end(), [&](const DrawCommand& c) {
        if (c.texture || c.vertices.empty()) return false;
        Shape s;
        measure(c, s);
        s.covers = s.rectangle && channel(c.color.a) == 255;
        return coversAll(c, s, size);
    });
}

void render(SDL_Renderer* renderer, const DrawList& list) {
    const std::vector<DrawCommand>& commands = list.commands();
    float sx = 0, sy = 0;
    SDL_RenderGetScale(renderer, &sx, &sy);
    static std::vector<SDL_Vertex> vertices; // kept from list to list: drawing allocates nothing
    static std::vector<Shape> shapes;
    Pass p{renderer, sx == 1 && sy == 1 && software(renderer), SDL_BLENDMODE_BLEND, vertices};
    SDL_SetRenderDrawBlendMode(renderer, p.mode);
    Uint8 was[4];
    SDL_GetRenderDrawColor(renderer, &was[0], &was[1], &was[2], &was[3]);
    const std::size_t first = classify(p, commands, drawnSize(renderer), shapes);
    for (std::size_t i = first; i < commands.size(); ++i) {
        const DrawCommand& c = commands[i];
        const Shape& s = shapes[i];
        if (s.hidden) continue;
        if (c.texture) c.texture->shown();
        if (drawHalved(p, c, s) || drawPosed(p, c, s) || drawPiece(p, c, s) || fillFlat(p, c, s)) continue;
        drawGeometry(p, c, s);
    }
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer, was[0], was[1], was[2], was[3]);
    Texture::frameDrawn();
}

} // namespace engine::ui
