// A drawn frame of the title on the software renderer (what a machine without a GPU
// draws with): the frame's draw list drawn the plain way (every quad blended through
// SDL_RenderGeometry, the 2 x pages scaled in every blit, as the renderer drew before)
// beside ui::render, into one off-screen RGB888 target of the game resolution. The two
// pictures are compared pixel by pixel first; then rounds of FRAMES frames each (clear,
// draw) take turns.
//   title_draw [FRAMES [ROUNDS]]
// TITLE_DRAW_DEBUG=1 also prints each command's cost both ways and how many pixel
// channels it alone changes; TITLE_DRAW_PNG=FILE writes our picture.
// Last line: "RESULT plain_cpu=... ours_cpu=... ratio=... differing=... largest=..."
// (ms a frame, CPU medians; ratio is ours / plain; differing counts pixels).
#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "DrawReplay.h"
#include "content/Content.h"
#include "engine/app/Input.h"
#include "engine/app/Prefs.h"
#include "engine/app/Preload.h"
#include "engine/core/Background.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/SdlOwners.h"
#include "engine/ui/Texture.h"
#include "game/launch/libInit.h"

namespace {

using engine::ui::DrawCommand;
using engine::ui::DrawList;

Uint8 channel(float v) { return Uint8(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }

// The renderer's way before: every command blended, upright quads on whole pixels.
void plainRender(SDL_Renderer* r, const DrawList& list) {
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    std::vector<SDL_Vertex> buffer;
    for (const DrawCommand& c : list.commands()) {
        SDL_Texture* tex = c.texture ? c.texture->gpu(r) : nullptr;
        if (c.texture && !tex) continue;
        const SDL_Color col{channel(c.color.r), channel(c.color.g), channel(c.color.b), channel(c.color.a)};
        buffer.clear();
        float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
        for (const auto& v : c.vertices) {
            x0 = std::min(x0, v.pos.x), x1 = std::max(x1, v.pos.x);
            y0 = std::min(y0, v.pos.y), y1 = std::max(y1, v.pos.y);
        }
        bool snap = !c.vertices.empty();
        for (const auto& v : c.vertices)
            snap = snap && (v.pos.x == x0 || v.pos.x == x1) && (v.pos.y == y0 || v.pos.y == y1);
        for (const auto& v : c.vertices) {
            const SDL_FPoint p = snap ? SDL_FPoint{std::floor(v.pos.x + 0.5f), std::floor(v.pos.y + 0.5f)}
                                      : SDL_FPoint{v.pos.x, v.pos.y};
            buffer.push_back({p, col, {v.uv.x, v.uv.y}});
        }
        SDL_RenderGeometry(r, tex, buffer.data(), int(buffer.size()), nullptr, 0);
    }
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    const int frames = argc > 1 ? std::atoi(argv[1]) : 100, rounds = argc > 2 ? std::atoi(argv[2]) : 7;
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return 1;
    IMG_Init(IMG_INIT_PNG);
    const auto dir = std::filesystem::temp_directory_path() / ("title-draw-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    int status = 0;
    {
        engine::World::reset();
        engine::Input::reset();
        engine::Prefs::get().open(dir.string());
        engine::Screen::setSize(1136, 640);
        content::registerAll();
        engine::preload::start(false);
        libInit::LoadManagerScene();
        engine::World::get().loadScene("SceneTitle");
        for (int i = 0; i < 240; ++i) { // the title's entrance is over after 4 s
            engine::Input::beginFrame();
            engine::World::get().frame(1.0f / 60);
        }
        engine::background::waitIdle();
        const int w = engine::Screen::width(), h = engine::Screen::height();
        engine::ui::SurfacePtr target(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGB888));
        engine::ui::RendererPtr r(SDL_CreateSoftwareRenderer(target.get()));
        engine::ui::Texture::setResidentRenderer(r.get());
        SDL_RenderSetLogicalSize(r.get(), w, h);
        DrawList list;
        engine::ui::buildDrawList(list);
        const auto frame = [&](bool ours) {
            SDL_SetRenderDrawColor(r.get(), 0, 0, 0, 255);
            SDL_RenderClear(r.get());
            if (ours)
                engine::ui::render(r.get(), list);
            else
                plainRender(r.get(), list);
            SDL_RenderPresent(r.get());
        };
        // The pictures, each after a few frames (the pages reach the renderer, the
        // halved copies are made).
        std::vector<Uint8> plain(std::size_t(target->pitch) * std::size_t(h));
        for (int i = 0; i < 3; ++i)
            frame(false);
        std::memcpy(plain.data(), target->pixels, plain.size());
        for (int i = 0; i < 3; ++i)
            frame(true);
        // RGB888: the fourth byte of a pixel is unused.
        long differing = 0;
        int largest = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const std::size_t at = std::size_t(y) * std::size_t(target->pitch) + std::size_t(x) * 4;
                int d = 0;
                for (std::size_t k = 0; k < 3; ++k)
                    d = std::max(d, std::abs(int(plain[at + k]) -
                                             int(static_cast<const Uint8*>(target->pixels)[at + k])));
                differing += d > 0;
                largest = std::max(largest, d);
            }
        if (std::getenv("TITLE_DRAW_DEBUG"))
            for (std::size_t i = 0; i < list.commands().size(); ++i) {
                DrawList one;
                one.add(list.commands()[i]);
                const replay::Round tp = replay::timeRound(20, [&] { plainRender(r.get(), one); });
                const replay::Round to = replay::timeRound(20, [&] { engine::ui::render(r.get(), one); });
                SDL_SetRenderDrawColor(r.get(), 0, 0, 0, 255);
                SDL_RenderClear(r.get());
                plainRender(r.get(), one);
                std::memcpy(plain.data(), target->pixels, plain.size());
                SDL_SetRenderDrawColor(r.get(), 0, 0, 0, 255);
                SDL_RenderClear(r.get());
                engine::ui::render(r.get(), one);
                long n = 0;
                for (std::size_t k = 0; k < plain.size(); ++k)
                    n += k % 4 != 3 && plain[k] != static_cast<const Uint8*>(target->pixels)[k];
                const auto& c = list.commands()[i];
                std::printf("%zu: %.3f -> %.3f ms tex %dx%d a=%.3f n=%zu diff=%ld |", i, tp.cpu, to.cpu,
                            c.texture ? c.texture->width() : 0, c.texture ? c.texture->height() : 0,
                            c.color.a, c.vertices.size(), n);
                for (const auto& v : c.vertices)
                    std::printf(" (%.2f,%.2f %.5f,%.5f)", v.pos.x, v.pos.y, v.uv.x, v.uv.y);
                std::printf("\n");
            }
        if (const char* out = std::getenv("TITLE_DRAW_PNG")) IMG_SavePNG(target.get(), out);
        std::vector<double> plainCpu, oursCpu, plainWall, oursWall;
        for (int k = 0; k < rounds; ++k) {
            const replay::Round p = replay::timeRound(frames, [&] { frame(false); });
            const replay::Round o = replay::timeRound(frames, [&] { frame(true); });
            plainCpu.push_back(p.cpu), plainWall.push_back(p.wall);
            oursCpu.push_back(o.cpu), oursWall.push_back(o.wall);
        }
        std::printf("title, software renderer %dx%d: %zu draw commands\n", w, h, list.commands().size());
        std::printf("RESULT plain_cpu=%.3f ours_cpu=%.3f plain_wall=%.3f ours_wall=%.3f ratio=%.3f "
                    "differing=%ld largest=%d\n",
                    median(plainCpu), median(oursCpu), median(plainWall), median(oursWall),
                    median(oursCpu) / median(plainCpu), differing, largest);
        status = differing == 0 ? 0 : 3;
        r.reset();
        engine::World::reset();
    }
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    IMG_Quit();
    SDL_Quit();
    return status;
}
