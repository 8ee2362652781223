// The floor under our content loading: SDL2 doing the same work as the toy with
// nothing around it: every atlas page decoded with IMG_Load and uploaded to a
// software renderer of the game's screen, then (unless --pages-only) every clip under
// Audio/ decoded with Mix_LoadWAV, one after the other; all freed at the end.
//   bare_load [--threads N] [--pages-only] ASSETS_DIR
// --threads N decodes the pages on N threads at once (one a page at most; 0: one a
// core), each uploaded on the main thread as it is done; 1 by default.
// Prints the time of each half and the decoded bytes (surface pitch x h, chunk alen),
// and "mark content SECONDS" once the pages are on the renderer and "mark decoded
// SECONDS" once the clips are decoded too (monotonic clock) on stderr: the marks
// content_ready.sh times the program by.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <time.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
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

void mark(const char* name) {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    std::fprintf(stderr, "mark %s %.6f\n", name, double(now.tv_sec) + double(now.tv_nsec) * 1e-9);
}

// The pages decoded on `threads` threads, taking the next file as each is free.
std::vector<SDL_Surface*> decodeAll(const std::vector<std::string>& files, unsigned threads) {
    std::vector<SDL_Surface*> out(files.size(), nullptr);
    if (threads <= 1) {
        for (std::size_t i = 0; i < files.size(); ++i)
            out[i] = IMG_Load(files[i].c_str());
        return out;
    }
    std::atomic<std::size_t> next{0};
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < std::min<std::size_t>(threads, files.size()); ++t)
        pool.emplace_back([&] {
            for (std::size_t i; (i = next++) < files.size();)
                out[i] = IMG_Load(files[i].c_str());
        });
    for (std::thread& t : pool)
        t.join();
    return out;
}
} // namespace

int main(int argc, char** argv) {
    unsigned threads = 1;
    bool clipsToo = true;
    int arg = 1;
    for (; arg < argc && argv[arg][0] == '-'; ++arg)
        if (std::strcmp(argv[arg], "--threads") == 0 && arg + 1 < argc)
            threads = unsigned(std::atoi(argv[++arg]));
        else if (std::strcmp(argv[arg], "--pages-only") == 0)
            clipsToo = false;
    if (arg + 1 != argc) {
        std::fprintf(stderr, "usage: bare_load [--threads N] [--pages-only] ASSETS_DIR\n");
        return 2;
    }
    if (threads == 0) threads = std::max(1u, std::thread::hardware_concurrency());
    const fs::path assets = argv[arg];
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    if (SDL_Init(SDL_INIT_VIDEO | (clipsToo ? SDL_INIT_AUDIO : 0)) != 0) return 1;
    IMG_Init(IMG_INIT_PNG);
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 1136, 640, 32, SDL_PIXELFORMAT_RGB888);
    SDL_Renderer* renderer = target ? SDL_CreateSoftwareRenderer(target) : nullptr;
    if (!renderer) return 1;

    Uint64 t = SDL_GetPerformanceCounter();
    const std::vector<SDL_Surface*> pages = decodeAll(filesIn(assets / "img", {".png"}), threads);
    std::vector<SDL_Texture*> textures;
    std::size_t pageBytes = 0;
    for (SDL_Surface* s : pages) {
        SDL_Texture* texture = s ? SDL_CreateTextureFromSurface(renderer, s) : nullptr;
        if (!texture) return 1;
        pageBytes += std::size_t(s->pitch) * std::size_t(s->h);
        textures.push_back(texture);
    }
    const double pagesMs = msSince(t);
    mark("content");
    std::printf("pages %zu on %u threads, uploaded: %.1f ms, %.1f MB\n", pages.size(), threads, pagesMs,
                double(pageBytes) / 1e6);
    if (clipsToo && Mix_Init(MIX_INIT_OGG) != 0 && Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 512) == 0) {
        t = SDL_GetPerformanceCounter();
        std::vector<Mix_Chunk*> clips;
        std::size_t clipBytes = 0;
        for (const char* folder : {"BGM", "SE", "voice"})
            for (const auto& f : filesIn(assets / "Audio" / folder, {".ogg", ".wav"}))
                if (Mix_Chunk* c = Mix_LoadWAV(f.c_str())) {
                    clipBytes += c->alen;
                    clips.push_back(c);
                }
        const double clipsMs = msSince(t);
        mark("decoded");
        std::printf("clips %zu: %.1f ms, %.1f MB\n", clips.size(), clipsMs, double(clipBytes) / 1e6);
        for (Mix_Chunk* c : clips)
            Mix_FreeChunk(c);
        Mix_CloseAudio();
        Mix_Quit();
    }
    for (SDL_Texture* texture : textures)
        SDL_DestroyTexture(texture);
    for (SDL_Surface* s : pages)
        SDL_FreeSurface(s);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(target);
    IMG_Quit();
    SDL_Quit();
    return 0;
}
