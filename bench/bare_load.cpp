// The floor under our content loading: SDL2 decoding the same content the toy
// holds, on one thread, with nothing around it: every atlas page with IMG_Load
// and every clip under Audio/ with Mix_LoadWAV, into memory, then freed.
//   bare_load ASSETS_DIR
// Prints the time of each half and the decoded bytes (surface pitch x h, chunk alen),
// and "mark content SECONDS" and "mark decoded SECONDS" (monotonic clock) on stderr
// once everything is decoded, the marks content_ready.sh times the program by.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {
std::vector<std::string> filesIn(const fs::path& dir, const std::vector<std::string>& exts) {
    std::vector<std::string> out;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(dir, ec))
        if (std::find(exts.begin(), exts.end(), e.path().extension().string()) != exts.end())
            out.push_back(e.path().string());
    std::sort(out.begin(), out.end());
    return out;
}

double msSince(Uint64 start) {
    return double(SDL_GetPerformanceCounter() - start) * 1000.0 / double(SDL_GetPerformanceFrequency());
}
} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: bare_load ASSETS_DIR\n");
        return 2;
    }
    const fs::path assets = argv[1];
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    if (SDL_Init(SDL_INIT_AUDIO) != 0) return 1;
    IMG_Init(IMG_INIT_PNG);
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 512) != 0) return 1;

    Uint64 t = SDL_GetPerformanceCounter();
    std::vector<SDL_Surface*> pages;
    std::size_t pageBytes = 0;
    for (const auto& f : filesIn(assets / "img", {".png"})) {
        SDL_Surface* s = IMG_Load(f.c_str());
        if (!s) return 1;
        pageBytes += std::size_t(s->pitch) * std::size_t(s->h);
        pages.push_back(s);
    }
    const double pagesMs = msSince(t);

    t = SDL_GetPerformanceCounter();
    std::vector<Mix_Chunk*> clips;
    std::size_t clipBytes = 0;
    for (const char* folder : {"BGM", "SE", "voice"})
        for (const auto& f : filesIn(assets / "Audio" / folder, {".ogg", ".wav"})) {
            Mix_Chunk* c = Mix_LoadWAV(f.c_str());
            if (!c) return 1;
            clipBytes += c->alen;
            clips.push_back(c);
        }
    const double clipsMs = msSince(t);
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    const double seconds = double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
    std::fprintf(stderr, "mark content %.6f\nmark decoded %.6f\n", seconds, seconds);

    std::printf("pages %zu: %.1f ms, %.1f MB\nclips %zu: %.1f ms, %.1f MB\n", pages.size(), pagesMs,
                double(pageBytes) / 1e6, clips.size(), clipsMs, double(clipBytes) / 1e6);
    for (SDL_Surface* s : pages)
        SDL_FreeSurface(s);
    for (Mix_Chunk* c : clips)
        Mix_FreeChunk(c);
    Mix_CloseAudio();
    Mix_Quit();
    IMG_Quit();
    SDL_Quit();
    return 0;
}
