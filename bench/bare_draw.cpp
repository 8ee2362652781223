// The floor under our drawing: plain SDL2 drawing the frame that scene_draw wrote
// (DrawReplay.h) on the same renderer (the software renderer into an RGB888 surface,
// or in a window the one the frame was drawn with), with the same textures loaded straight from the
// atlas pages, and everything a frame need not redo done once before:
//   - every quad that is not a 1:1 copy is made into a piece of its own size once (the
//     2 x pages halved, stretched quads scaled, turned ones turned), so a frame makes
//     only 1:1 copies;
//   - a quad whose every texel is opaque replaces what is under it instead of blending;
//   - a quad hidden under later opaque ones (alone or together), off the screen or
//     fully transparent is not drawn, nor the clear under opaque quads over everything.
// Its picture (floor.png) is checked against ours (ours.png of the same folder), and
// where they differ is drawn into differing.png: the floor is only a floor if it
// draws what we draw.
//   bare_draw software|window REPLAY_DIR [FRAMES [ROUNDS]]
// Times rounds of frames (clear, the copies, present); the last line is
// "RESULT floor_wall=... floor_wall_best=... floor_cpu=... floor_cpu_best=... differing=PERCENT".
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "DrawReplay.h"
#include "PixelDiff.h"
#include "engine/ui/RectCover.h"

namespace {

// What a frame draws for one call of the replay.
struct Quad {
    SDL_Texture* piece = nullptr; // made once, drawn 1:1
    bool fill = false;            // a flat rectangle instead
    SDL_Rect at{};                // on the screen, whole pixels
    SDL_Color color{};
    bool opaque = false;
    bool drawn = true;
};

float whole(float v) { return std::floor(v + 0.5f); }

// A rectangle on whole pixels, each edge rounded on its own (as our renderer puts
// upright quads).
SDL_Rect rounded(const SDL_FRect& r) {
    const float x0 = whole(r.x), y0 = whole(r.y);
    return {int(x0), int(y0), int(whole(r.x + r.w) - x0), int(whole(r.y + r.h) - y0)};
}

// Triangles on two columns and two rows are snapped to whole pixels as our renderer
// snaps them; any other triangles keep their places and get the pixels around them.
SDL_Rect around(std::vector<SDL_Vertex>& vs) {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    std::vector<float> xs, ys;
    for (const SDL_Vertex& v : vs) {
        x0 = std::min(x0, v.position.x), x1 = std::max(x1, v.position.x);
        y0 = std::min(y0, v.position.y), y1 = std::max(y1, v.position.y);
    }
    bool upright = !vs.empty();
    for (const SDL_Vertex& v : vs)
        upright = upright && (v.position.x == x0 || v.position.x == x1) &&
                  (v.position.y == y0 || v.position.y == y1);
    if (upright) {
        for (SDL_Vertex& v : vs)
            v.position = {whole(v.position.x), whole(v.position.y)};
        return rounded({x0, y0, x1 - x0, y1 - y0});
    }
    const int left = int(std::floor(x0)), top = int(std::floor(y0));
    return {left, top, int(std::ceil(x1)) - left, int(std::ceil(y1)) - top};
}

// An opaque piece again, in the order of what the renderer draws into (a window's
// surface, else the RGB888 target): its copy is then a plain copy of rows.
SDL_Texture* inTargetFormat(SDL_Renderer* r, SDL_Texture* piece, const std::vector<Uint32>& argb, int w,
                            int h) {
    SDL_Window* window = SDL_RenderGetWindow(r);
    Uint32 format = window ? SDL_GetWindowPixelFormat(window) : Uint32(SDL_PIXELFORMAT_UNKNOWN);
    if (format == SDL_PIXELFORMAT_UNKNOWN) format = SDL_PIXELFORMAT_RGB888;
    std::vector<Uint32> pixels(argb.size());
    SDL_Texture* copy = SDL_CreateTexture(r, format, SDL_TEXTUREACCESS_STATIC, w, h);
    if (!copy ||
        SDL_ConvertPixels(w, h, SDL_PIXELFORMAT_ARGB8888, argb.data(), w * 4, format, pixels.data(), w * 4) !=
            0 ||
        SDL_UpdateTexture(copy, nullptr, pixels.data(), w * 4) != 0) {
        if (copy) SDL_DestroyTexture(copy);
        return piece;
    }
    SDL_DestroyTexture(piece);
    return copy;
}

// The call drawn once, white and unblended, into a piece of its own size; the
// piece's texels tell whether it is opaque.
SDL_Texture* makePiece(SDL_Renderer* r, const replay::Call& c, SDL_Texture* from, Quad& q) {
    SDL_Texture* piece =
        SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, q.at.w, q.at.h);
    if (!piece || SDL_SetRenderTarget(r, piece) != 0) return piece;
    SDL_SetRenderDrawColor(r, 0, 0, 0, 0);
    SDL_RenderClear(r);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    if (from) {
        SDL_SetTextureBlendMode(from, SDL_BLENDMODE_NONE);
        SDL_SetTextureColorMod(from, 255, 255, 255);
        SDL_SetTextureAlphaMod(from, 255);
    }
    if (c.kind == replay::Call::Kind::Copy) {
        const SDL_Rect to{0, 0, q.at.w, q.at.h};
        SDL_RenderCopyEx(r, from, &c.src, &to, 0, nullptr, SDL_RendererFlip(c.flip));
    } else {
        std::vector<SDL_Vertex> vs = c.vertices;
        for (SDL_Vertex& v : vs) {
            v.position.x -= float(q.at.x), v.position.y -= float(q.at.y);
            if (from) v.color = {255, 255, 255, 255};
        }
        SDL_RenderGeometry(r, from, vs.data(), int(vs.size()), nullptr, 0);
        if (!from) q.color = {255, 255, 255, 255}; // the colour is in the piece
    }
    std::vector<Uint32> texels(std::size_t(q.at.w) * std::size_t(q.at.h));
    q.opaque = SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_ARGB8888, texels.data(), q.at.w * 4) == 0 &&
               q.color.a == 255 &&
               std::all_of(texels.begin(), texels.end(), [](Uint32 t) { return t >> 24 == 255; });
    SDL_SetRenderTarget(r, nullptr);
    if (from) SDL_SetTextureBlendMode(from, SDL_BLENDMODE_BLEND);
    if (q.opaque) piece = inTargetFormat(r, piece, texels, q.at.w, q.at.h);
    SDL_SetTextureColorMod(piece, q.color.r, q.color.g, q.color.b);
    SDL_SetTextureAlphaMod(piece, q.color.a);
    SDL_SetTextureBlendMode(piece, q.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    return piece;
}

// Every call's quad, its piece made, and what the frame may leave out.
std::vector<Quad> prepare(SDL_Renderer* r, const replay::Frame& f, const std::vector<SDL_Texture*>& tex) {
    std::vector<Quad> quads;
    for (const replay::Call& c : f.calls) {
        Quad q;
        q.color = c.color;
        SDL_Texture* from = c.texture >= 0 ? tex[std::size_t(c.texture)] : nullptr;
        if (c.kind == replay::Call::Kind::Fill) {
            q.fill = true;
            q.at = rounded(c.dst);
            q.opaque = c.color.a == 255;
        } else {
            std::vector<SDL_Vertex> vs = c.vertices;
            q.at = c.kind == replay::Call::Kind::Copy ? rounded(c.dst) : around(vs);
            replay::Call snapped = c;
            snapped.vertices = vs;
            if (q.at.w > 0 && q.at.h > 0) q.piece = makePiece(r, snapped, from, q);
        }
        quads.push_back(q);
    }
    // From the last back: what the opaque quads drawn after a quad hide of it, alone
    // or together.
    const SDL_Rect screen{0, 0, f.w, f.h};
    std::vector<SDL_Rect> opaqueLater;
    for (std::size_t i = quads.size(); i-- > 0;) {
        SDL_Rect seen{};
        Quad& q = quads[i];
        q.drawn = (q.fill || q.piece) && q.color.a > 0 &&
                  SDL_IntersectRect(&q.at, &screen, &seen) == SDL_TRUE &&
                  !engine::ui::coveredBy(seen, opaqueLater);
        if (q.drawn && q.opaque) opaqueLater.push_back(q.at);
    }
    return quads;
}

// Whether the opaque quads drawn cover the whole screen: then there is nothing to clear.
bool coveredAll(const std::vector<Quad>& quads, int w, int h) {
    std::vector<SDL_Rect> opaque;
    for (const Quad& q : quads)
        if (q.drawn && q.opaque) opaque.push_back(q.at);
    return engine::ui::coveredBy({0, 0, w, h}, opaque);
}

void drawFloor(SDL_Renderer* r, const std::vector<Quad>& quads) {
    for (const Quad& q : quads) {
        if (!q.drawn) continue;
        if (q.piece) {
            SDL_RenderCopy(r, q.piece, nullptr, &q.at);
            continue;
        }
        SDL_SetRenderDrawBlendMode(r, q.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(r, q.color.r, q.color.g, q.color.b, q.color.a);
        SDL_RenderFillRect(r, &q.at);
    }
}

// The share of pixels of our picture of the same frame (written by scene_draw) that
// differ from this one by more than 8 levels; negative when there is no such picture.
// Where they differ is drawn into `marked`.
double differingPercent(SDL_Surface* target, const std::string& file, const std::string& marked) {
    SDL_Surface* loaded = IMG_Load(file.c_str());
    if (!loaded) return -1;
    SDL_Surface* ours = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB888, 0);
    SDL_FreeSurface(loaded);
    double percent = -1;
    if (ours && ours->w == target->w && ours->h == target->h) {
        SDL_Surface* marks = SDL_CreateRGBSurfaceWithFormat(0, ours->w, ours->h, 32, SDL_PIXELFORMAT_RGB888);
        const PixelDiff diff = comparePixels(ours, target, 8, marks);
        percent = 100.0 * double(diff.over) / (double(ours->w) * ours->h);
        if (marks) IMG_SavePNG(marks, marked.c_str());
        SDL_FreeSurface(marks);
        std::printf("picture check against ours: %.3f %% of pixels differ by more than 8 levels (largest %d; "
                    "in red in %s)\n",
                    percent, diff.largest, marked.c_str());
    } else {
        std::printf("picture check: %s is missing or not of this size\n", file.c_str());
    }
    SDL_FreeSurface(ours);
    return percent;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3 || (std::string(argv[1]) != "software" && std::string(argv[1]) != "window")) {
        std::fprintf(stderr, "usage: bare_draw software|window REPLAY_DIR [FRAMES [ROUNDS]]\n");
        return 2;
    }
    const bool software = std::string(argv[1]) == "software";
    const std::string dir = argv[2];
    const int frames = argc > 3 ? std::atoi(argv[3]) : 100, roundCount = argc > 4 ? std::atoi(argv[4]) : 5;
    replay::Frame f;
    std::string why;
    if (!replay::load(dir + "/frame.txt", f, why)) {
        std::fprintf(stderr, "bare_draw: %s\n", why.c_str());
        return 1;
    }
    if (software) setenv("SDL_VIDEODRIVER", "dummy", 1);
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return 1;
    IMG_Init(IMG_INIT_PNG);
    SDL_Window* window = nullptr;
    SDL_Surface* target = nullptr;
    SDL_Renderer* r = nullptr;
    if (software) {
        target = SDL_CreateRGBSurfaceWithFormat(0, f.w, f.h, 32, SDL_PIXELFORMAT_RGB888);
        r = SDL_CreateSoftwareRenderer(target);
    } else {
        if (!f.renderer.empty()) SDL_SetHint(SDL_HINT_RENDER_DRIVER, f.renderer.c_str());
        // As the program shows a window drawn in software: its surface straight, not
        // through an OpenGL texture of SDL's.
        if (f.renderer == "software") SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        window = SDL_CreateWindow("bare_draw", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, f.w, f.h,
                                  SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        r = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE)
                   : nullptr;
    }
    if (!r) {
        std::fprintf(stderr, "bare_draw: no renderer: %s\n", SDL_GetError());
        return 1;
    }
    SDL_RenderSetLogicalSize(r, f.w, f.h);
    std::vector<SDL_Texture*> textures;
    for (const std::string& file : f.textures) {
        SDL_Surface* s = IMG_Load(file.c_str());
        SDL_Texture* t = s ? SDL_CreateTextureFromSurface(r, s) : nullptr;
        if (s) SDL_FreeSurface(s);
        if (!t) {
            std::fprintf(stderr, "bare_draw: %s: %s\n", file.c_str(), SDL_GetError());
            return 1;
        }
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t, f.filters[textures.size()]);
        textures.push_back(t);
    }
    const std::vector<Quad> quads = prepare(r, f, textures);
    const bool clear = !coveredAll(quads, f.w, f.h);
    const auto frame = [&] {
        SDL_PumpEvents();
        if (clear) {
            SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
            SDL_RenderClear(r);
        }
        drawFloor(r, quads);
        if (!software) SDL_RenderPresent(r);
    };
    for (int i = 0; i < 5; ++i)
        frame();
    double differing = -1;
    if (software) {
        IMG_SavePNG(target, (dir + "/floor.png").c_str());
        differing = differingPercent(target, dir + "/ours.png", dir + "/differing.png");
    }
    std::vector<replay::Round> rounds;
    for (int k = 0; k < roundCount; ++k)
        rounds.push_back(replay::timeRound(frames, frame));
    const long drawn = std::count_if(quads.begin(), quads.end(), [](const Quad& q) { return q.drawn; });
    const long opaque =
        std::count_if(quads.begin(), quads.end(), [](const Quad& q) { return q.drawn && q.opaque; });
    SDL_RendererInfo info;
    SDL_GetRendererInfo(r, &info);
    std::printf("floor, %s: %zu calls, %ld drawn as 1:1 copies (%ld opaque, unblended), %ld culled; %s\n",
                software ? "software (off-screen target)" : info.name, f.calls.size(), drawn, opaque,
                long(f.calls.size()) - drawn, clear ? "cleared" : "no clear (opaque quads cover all)");
    std::printf("RESULT %s differing=%.3f\n", replay::summary("floor", rounds).c_str(), differing);
    for (const Quad& q : quads)
        if (q.piece) SDL_DestroyTexture(q.piece);
    for (SDL_Texture* t : textures)
        SDL_DestroyTexture(t);
    SDL_DestroyRenderer(r);
    if (target) SDL_FreeSurface(target);
    if (window) SDL_DestroyWindow(window);
    IMG_Quit();
    SDL_Quit();
    return 0;
}
