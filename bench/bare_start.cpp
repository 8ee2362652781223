// The floor under our start-up time: SDL2 doing only what any program of ours
// must do before its first frame: video and audio, the mixer, one font, the same
// 1136 x 640 off-screen screen, one presented frame. Headless, like the harness.
// Prints "mark frame SECONDS" (monotonic clock) on stderr once the frame is presented.
//   bare_start FONT_FILE
#include <SDL.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

#include <time.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: bare_start FONT_FILE\n");
        return 2;
    }
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO) != 0) return 1;
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 512) != 0) return 1;
    if (TTF_Init() != 0) return 1;
    TTF_Font* font = TTF_OpenFont(argv[1], 32);
    if (!font) return 1;
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 1136, 640, 32, SDL_PIXELFORMAT_RGB888);
    SDL_Renderer* renderer = target ? SDL_CreateSoftwareRenderer(target) : nullptr;
    if (!renderer) return 1;
    SDL_RenderSetLogicalSize(renderer, 1136, 640);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    std::fprintf(stderr, "mark frame %.6f\n", double(now.tv_sec) + double(now.tv_nsec) * 1e-9);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(target);
    TTF_CloseFont(font);
    TTF_Quit();
    Mix_CloseAudio();
    SDL_Quit();
    return 0;
}
