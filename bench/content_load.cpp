// Our content loading, doing what the launch does: the atlas indexes read and their
// pages queued for the background decode, then the clip folders read (their clips
// queue themselves); then, frame by frame as the display does, it hands each
// decoded page to a resident renderer until the worker is done. Beside bare_load.
//   content_load
// Prints the main thread's share (what holds up the first frame), the time until
// everything is decoded, and the decoded bytes at the peak and once the pages are
// uploaded.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

#include "engine/app/Paths.h"
#include "engine/app/Preload.h"
#include "engine/audio/Audio.h"
#include "engine/core/Background.h"
#include "engine/core/World.h"
#include "engine/ui/Texture.h"

namespace {
double msSince(Uint64 start) {
    return double(SDL_GetPerformanceCounter() - start) * 1000.0 / double(SDL_GetPerformanceFrequency());
}
double mb(std::size_t bytes) { return double(bytes) / 1e6; }
} // namespace

int main() {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    if (SDL_Init(SDL_INIT_AUDIO) != 0) return 1;
    IMG_Init(IMG_INIT_PNG);
    if (!engine::audio::openDevice()) return 1;
    const std::string assets = engine::paths::assets();

    const Uint64 start = SDL_GetPerformanceCounter();
    engine::preload::start(true);
    engine::preload::decodePages();
    std::map<std::string, std::map<std::string, engine::audio::ClipPtr>> folders;
    for (const char* folder : {"Audio/BGM", "Audio/SE", "Audio/voice"})
        folders[folder] = engine::audio::loadFolder(assets + "/" + folder);
    const double mainMs = msSince(start);
    // The display's frames at 60 per second, each handing one decoded page over.
    engine::ui::SurfacePtr target(SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_RGB888));
    engine::ui::RendererPtr renderer(SDL_CreateSoftwareRenderer(target.get()));
    engine::ui::Texture::setResidentRenderer(renderer.get());
    for (bool decoding = true; decoding;) {
        decoding = engine::background::pending() > 0;
        decoding |= engine::ui::Texture::uploadDecoded();
        SDL_Delay(16);
    }
    const double allMs = msSince(start);
    std::size_t clips = 0;
    for (const auto& [name, folder] : folders)
        clips += folder.size();
    std::printf("main thread: %.1f ms (%zu clips indexed, atlas indexes read)\n"
                "all decoded and uploaded: %.1f ms after the start\n"
                "decoded: peak %.1f MB, %.1f MB once the pages are uploaded\n",
                mainMs, clips, allMs, mb(engine::decoded::peak()), mb(engine::decoded::bytes()));

    engine::World::reset();
    folders.clear();
    renderer.reset();
    target.reset();
    engine::audio::closeDevice();
    IMG_Quit();
    SDL_Quit();
    return 0;
}
