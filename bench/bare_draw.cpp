// The floor under our drawing: plain SDL2 making the draw calls of one frame of the
// elevator scene, as elevator_draw wrote them (DrawReplay.h), with the same textures
// loaded straight from the atlas pages, on the same renderer: the software renderer
// into an RGB888 surface, or a window's accelerated renderer.
//   bare_draw software|window REPLAY_DIR [FRAMES [ROUNDS]]
// BARE_DRAW_FILTER=nearest|linear draws every texture with that filtering instead.
// Times rounds of frames (clear, the calls, present); the last line is
// "RESULT bare_wall=... bare_wall_best=... bare_cpu=... bare_cpu_best=..." (ms a frame).
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "DrawReplay.h"
#include "PixelDiff.h"

namespace {

// How far our picture of the same frame (written by elevator_draw) is from this one:
// the replay is only a fair floor if it draws what we draw.
void compareWith(SDL_Surface* target, const std::string& file) {
    SDL_Surface* loaded = IMG_Load(file.c_str());
    if (!loaded) return;
    SDL_Surface* ours = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB888, 0);
    SDL_FreeSurface(loaded);
    if (!ours || ours->w != target->w || ours->h != target->h) {
        std::printf("picture check: %s is not of this size\n", file.c_str());
        SDL_FreeSurface(ours);
        return;
    }
    const PixelDiff diff = comparePixels(ours, target, 8);
    std::printf("picture check against ours: %.3f %% of pixels differ by more than 8 levels (largest %d)\n",
                100.0 * double(diff.over) / (double(ours->w) * ours->h), diff.largest);
    SDL_FreeSurface(ours);
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3 || (std::string(argv[1]) != "software" && std::string(argv[1]) != "window")) {
        std::fprintf(stderr, "usage: bare_draw software|window REPLAY_DIR [FRAMES [ROUNDS]]\n");
        return 2;
    }
    const bool software = std::string(argv[1]) == "software";
    const int frames = argc > 3 ? std::atoi(argv[3]) : 100, rounds_ = argc > 4 ? std::atoi(argv[4]) : 5;
    replay::Frame f;
    std::string why;
    if (!replay::load(std::string(argv[2]) + "/frame.txt", f, why)) {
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
        window = SDL_CreateWindow("bare_draw", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, f.w, f.h,
                                  SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        r = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    }
    if (!r) {
        std::fprintf(stderr, "bare_draw: no renderer: %s\n", SDL_GetError());
        return 1;
    }
    SDL_RenderSetLogicalSize(r, f.w, f.h);
    // BARE_DRAW_FILTER=nearest|linear overrides the frame's filtering, to show its cost.
    std::optional<SDL_ScaleMode> filter;
    if (const char* e = std::getenv("BARE_DRAW_FILTER"))
        filter = std::string(e) == "nearest" ? SDL_ScaleModeNearest : SDL_ScaleModeLinear;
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
        SDL_SetTextureScaleMode(t, filter ? *filter : f.filters[textures.size()]);
        textures.push_back(t);
    }
    const auto frame = [&] {
        SDL_PumpEvents();
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        replay::draw(r, f, textures);
        if (!software) SDL_RenderPresent(r);
    };
    for (int i = 0; i < 5; ++i)
        frame();
    if (software) {
        IMG_SavePNG(target, (std::string(argv[2]) + "/bare.png").c_str());
        compareWith(target, std::string(argv[2]) + "/ours.png");
    }
    std::vector<replay::Round> rounds;
    for (int k = 0; k < rounds_; ++k)
        rounds.push_back(replay::timeRound(frames, frame));
    SDL_RendererInfo info;
    SDL_GetRendererInfo(r, &info);
    std::printf("bare SDL2, %s: %zu calls, %zu textures\n",
                software ? "software (off-screen target)" : info.name, f.calls.size(), f.textures.size());
    std::printf("RESULT %s\n", replay::summary("bare", rounds).c_str());
    for (SDL_Texture* t : textures)
        SDL_DestroyTexture(t);
    SDL_DestroyRenderer(r);
    if (target) SDL_FreeSurface(target);
    if (window) SDL_DestroyWindow(window);
    IMG_Quit();
    SDL_Quit();
    return 0;
}
