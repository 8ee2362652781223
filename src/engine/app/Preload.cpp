#include "engine/app/Preload.h"

#include <SDL.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "engine/app/LateAssets.h"
#include "engine/app/Paths.h"
#include "engine/app/Resources.h"
#include "engine/core/Background.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Atlas.h"
#include "engine/ui/Texture.h"

namespace engine::preload {
namespace {
namespace fs = std::filesystem;

double megabytes(std::size_t bytes) { return double(bytes) / 1e6; }

bool allDone = false;
// The atlases whose pages decodePages() queues, and whether it has.
std::vector<std::shared_ptr<ui::Atlas>> pagesWanted;
bool queued = false;

// Once a frame, until the worker has nothing left and every page it decoded went to
// the renderer; then one line.
void watch() {
    allDone = false;
    auto done = std::make_shared<bool>(false);
    World::get().addSystem(Phase::Scheduled, [done] {
        if (*done) return;
        const bool decoding = background::pending() > 0;
        if (ui::Texture::uploadDecoded() || decoding) return;
        *done = true;
        allDone = true;
        char line[160];
        std::snprintf(line, sizeof line,
                      "content: decoded ahead %u ms after start; %.1f MB decoded held, peak %.1f MB",
                      unsigned(SDL_GetTicks()), megabytes(decoded::bytes()), megabytes(decoded::peak()));
        log::debug(line);
    });
}

// The names of the atlases in the assets' img folder: one index file (.json) each.
std::vector<std::string> atlasNames() {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(paths::assets() + "/img", ec))
        if (e.path().extension() == ".json") names.push_back(e.path().stem().string());
    return names;
}
} // namespace

void readAhead() {
    for (const std::string& name : atlasNames())
        ui::Atlas::readAhead(paths::assets() + "/img", name);
}

void start(bool pixels) {
    pagesWanted.clear();
    queued = false;
    for (const std::string& name : atlasNames()) {
        auto atlas = Resources::atlas("img/" + name);
        if (atlas && pixels) pagesWanted.push_back(atlas);
    }
}

void decodePages() {
    if (queued) return;
    queued = true;
    // A page still on its way is only a stub: decoded now, it would stay broken. Those
    // there already decode when first drawn.
    lateAssets::whenReady([wanted = std::move(pagesWanted)] {
        for (const auto& atlas : wanted)
            atlas->decodeAhead();
        watch();
    });
    pagesWanted.clear();
}

bool pagesQueued() { return queued; }

bool finished() { return allDone; }

} // namespace engine::preload
