// The floor under our start-up time: SDL2 doing only what any program of ours
// must do before its first picture: video and audio, the mixer, one font, the same
// 1136 x 640 screen, and one presented frame that shows something: a card with a
// line of text on a flat backdrop. Headless (an off-screen target, like the
// harness), or in a window with --window.
// Prints "mark frame SECONDS" and "mark shown SECONDS" (monotonic clock) on stderr
// once the frame is presented.
//   bare_start [--window] FONT_FILE
#include <SDL.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

#include <time.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv) {
    const bool window = argc > 2 && std::strcmp(argv[1], "--window") == 0;
    if (argc < 2 + int(window)) {
        std::fprintf(stderr, "usage: bare_start [--window] FONT_FILE\n");
        return 2;
    }
    if (!window) setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO) != 0) return 1;
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 512) != 0) return 1;
    if (TTF_Init() != 0) return 1;
    TTF_Font* font = TTF_OpenFont(argv[1 + int(window)], 32);
    if (!font) return 1;
    SDL_Window* shown = nullptr;
    SDL_Surface* target = nullptr;
    SDL_Renderer* renderer = nullptr;
    if (window) {
        shown = SDL_CreateWindow("bare_start", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1136, 640, 0);
        renderer = shown ? SDL_CreateRenderer(shown, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    } else {
        target = SDL_CreateRGBSurfaceWithFormat(0, 1136, 640, 32, SDL_PIXELFORMAT_RGB888);
        renderer = target ? SDL_CreateSoftwareRenderer(target) : nullptr;
    }
    if (!renderer) return 1;
    SDL_RenderSetLogicalSize(renderer, 1136, 640);
    SDL_SetRenderDrawColor(renderer, 143, 209, 245, 255);
    SDL_RenderClear(renderer);
    const SDL_Rect card{368, 170, 400, 300};
    SDL_SetRenderDrawColor(renderer, 255, 255, 255, 255);
    SDL_RenderFillRect(renderer, &card);
    SDL_Surface* text = TTF_RenderUTF8_Blended(font, "Elevator", SDL_Color{60, 60, 90, 255});
    SDL_Texture* texture = text ? SDL_CreateTextureFromSurface(renderer, text) : nullptr;
    if (!texture) return 1;
    const SDL_Rect at{card.x + (card.w - text->w) / 2, card.y + (card.h - text->h) / 2, text->w, text->h};
    SDL_RenderCopy(renderer, texture, nullptr, &at);
    SDL_RenderPresent(renderer);
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    const double seconds = double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
    std::fprintf(stderr, "mark frame %.6f\nmark shown %.6f\n", seconds, seconds);
    SDL_DestroyTexture(texture);
    SDL_FreeSurface(text);
    SDL_DestroyRenderer(renderer);
    if (target) SDL_FreeSurface(target);
    if (shown) SDL_DestroyWindow(shown);
    TTF_CloseFont(font);
    TTF_Quit();
    Mix_CloseAudio();
    SDL_Quit();
    return 0;
}
