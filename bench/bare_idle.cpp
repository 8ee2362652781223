// The floor under our idle CPU: SDL2 with nothing to do at 60 frames a second, as a
// window of ours idles: the same 1136 x 640 window with an accelerated renderer, one
// presented frame, the sound device opened as the toy opens it (when there is one;
// without one SDL's audio is closed again, as the toy closes it),
// then every 1/60 s the events polled and nothing drawn, until SECONDS have passed.
//   bare_idle SECONDS
#include <SDL.h>
#include <SDL_mixer.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: bare_idle SECONDS\n");
        return 2;
    }
    const double seconds = std::atof(argv[1]);
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return 1;
    SDL_Window* window =
        SDL_CreateWindow("bare_idle", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1136, 640, 0);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    if (!renderer) return 1;
    SDL_SetRenderDrawColor(renderer, 143, 209, 245, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    const bool sound =
        SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 && Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 512) == 0;
    if (!sound && SDL_WasInit(SDL_INIT_AUDIO)) SDL_QuitSubSystem(SDL_INIT_AUDIO); // as the toy gives up
    std::printf("bare_idle: %s, sound device %s\n", SDL_GetCurrentVideoDriver(), sound ? "open" : "none");
    std::fflush(stdout);
    using Clock = std::chrono::steady_clock;
    const auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / 60));
    const auto end =
        Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    for (auto due = Clock::now(); due < end;) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
        }
        due += period;
        std::this_thread::sleep_until(due);
    }
    if (sound) Mix_CloseAudio();
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
