// A drawn frame through our renderer, as the program draws it: the draw list built
// from the scene and drawn by the Display (the software renderer into the off-screen
// target, or a real window's accelerated renderer). Three frames, the world held
// still while they are timed:
//   steady  the elevator mid-trip, nothing else moving (the view scrolls behind the doors)
//   burst   the same a few frames after ten fingers landed together: ten young sparkles
//   title   the title once its entrance is over
// It also writes the frame for bare_draw (DrawReplay.h) and our picture of it (ours.png).
//   scene_draw software|window steady|burst|title OUT_DIR [FRAMES [ROUNDS]]
// Times rounds of frames (clear, draw, present), with building the list ("ours") and
// without ("draw"), and counts the heap allocations of a frame; the last line is
// "RESULT ours_wall=... draw_cpu_best=..." (ms a frame, as replay::summary writes them).
#include <SDL_image.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <utility>

#include <nlohmann/json.hpp>

#include "DrawReplay.h"
#include "ElevatorRig.h"
#include "MallocCount.h"
#include "engine/app/Display.h"
#include "engine/app/Paths.h"
#include "engine/app/Resources.h"
#include "engine/audio/Audio.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/Screenshot.h"
#include "engine/ui/Texture.h"

namespace {

namespace fs = std::filesystem;
using engine::ui::DrawCommand;
using engine::ui::Texture;

Uint8 channel(float v) { return Uint8(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }

// Every atlas page's texture, by the page file it comes from.
std::map<const Texture*, std::string> atlasPages() {
    std::map<const Texture*, std::string> out;
    const fs::path img = fs::path(engine::paths::assets()) / "img";
    for (const auto& e : fs::directory_iterator(img)) {
        if (e.path().extension() != ".json") continue;
        const auto atlas = engine::Resources::atlas("img/" + e.path().stem().string());
        std::ifstream in(e.path());
        const auto index = nlohmann::json::parse(in, nullptr, false);
        if (index.is_discarded()) continue;
        const auto& pages = index["pages"];
        for (auto& [name, entry] : index["sprites"].items())
            if (auto s = atlas->find(name); s && entry.contains("page"))
                out[s->texture.get()] =
                    (img / pages[entry["page"].get<std::size_t>()].get<std::string>()).string();
    }
    return out;
}

// A quad (two triangles: top-left, bottom-left, bottom-right; top-left, bottom-right,
// top-right) as one SDL_RenderCopyEx: its centre, size, turn and mirroring. False
// for anything else (a fan, a skewed quad, a texture turned inside the quad).
bool asCopy(const DrawCommand& c, int texW, int texH, replay::Call& out) {
    const auto& v = c.vertices;
    if (v.size() != 6) return false;
    const auto same = [](engine::Vec2 a, engine::Vec2 b) { return a.x == b.x && a.y == b.y; };
    if (!same(v[0].pos, v[3].pos) || !same(v[2].pos, v[4].pos)) return false;
    const engine::Vec2 tl = v[0].pos, bl = v[1].pos, tr = v[5].pos;
    const float wx = tr.x - tl.x, wy = tr.y - tl.y, hx = bl.x - tl.x, hy = bl.y - tl.y;
    const float w = std::hypot(wx, wy), h = std::hypot(hx, hy);
    if (std::fabs(wx * hx + wy * hy) > 1e-3f * (w * h + 1e-6f)) return false;
    if (v[0].uv.y != v[5].uv.y || v[0].uv.x != v[1].uv.x) return false;
    const double angle = w > 0 ? std::atan2(wy, wx) * 180 / M_PI : 0;
    const double r = angle * M_PI / 180;
    const bool mirrored = (-hx * std::sin(r) + hy * std::cos(r)) < 0;
    const float u0 = v[0].uv.x, u1 = v[5].uv.x, t0 = v[0].uv.y, t1 = v[1].uv.y;
    out.src = {int(std::lround(std::min(u0, u1) * texW)), int(std::lround(std::min(t0, t1) * texH)),
               int(std::lround(std::fabs(u1 - u0) * texW)), int(std::lround(std::fabs(t1 - t0) * texH))};
    out.dst = {tl.x + (wx + hx) / 2 - w / 2, tl.y + (wy + hy) / 2 - h / 2, w, h};
    out.angle = std::fabs(angle) < 1e-4 ? 0 : angle;
    out.flip = (u1 < u0 ? SDL_FLIP_HORIZONTAL : 0) | ((t1 < t0) != mirrored ? SDL_FLIP_VERTICAL : 0);
    return true;
}

struct Export {
    int copies = 0, mirrored = 0, fills = 0, geoms = 0;
};

// Writes the frame for bare_draw: atlas pages by their files, other textures (text)
// as PNG files beside it; upright quads as copies, everything else as triangles;
// the renderer by SDL's name for it, so that the floor draws with the same one.
Export writeReplay(const engine::ui::DrawList& list, const std::string& renderer, const fs::path& dir) {
    Export e;
    fs::create_directories(dir);
    const auto pages = atlasPages();
    std::map<const Texture*, int> ids;
    std::ofstream out(dir / "frame.txt");
    out << "screen " << engine::Screen::width() << ' ' << engine::Screen::height() << '\n';
    out << "renderer " << renderer << '\n';
    for (const DrawCommand& c : list.commands()) {
        int id = -1;
        if (c.texture) {
            auto [it, fresh] = ids.emplace(c.texture, int(ids.size()));
            id = it->second;
            if (fresh) {
                auto page = pages.find(c.texture);
                std::string file;
                if (page != pages.end()) {
                    file = page->second;
                } else {
                    file = (dir / ("texture_" + std::to_string(id) + ".png")).string();
                    IMG_SavePNG(c.texture->surface(), file.c_str());
                }
                // Texture::gpu filters every texture linearly: the pages are drawn at twice
                // the size they are shown at.
                out << "texture " << id << " linear " << file << '\n';
            }
        }
        const SDL_Color col{channel(c.color.r), channel(c.color.g), channel(c.color.b), channel(c.color.a)};
        const auto color = [&] {
            out << int(col.r) << ' ' << int(col.g) << ' ' << int(col.b) << ' ' << int(col.a);
        };
        replay::Call q;
        const bool copy =
            asCopy(c, c.texture ? c.texture->width() : 1, c.texture ? c.texture->height() : 1, q) &&
            q.angle == 0;
        if (c.texture && copy) {
            out << "copy " << id << ' ';
            color();
            out << ' ' << q.src.x << ' ' << q.src.y << ' ' << q.src.w << ' ' << q.src.h << ' ' << q.dst.x
                << ' ' << q.dst.y << ' ' << q.dst.w << ' ' << q.dst.h << ' ' << q.flip << '\n';
            ++e.copies;
            if (q.flip != 0) ++e.mirrored;
        } else if (!c.texture && copy && q.flip == 0) {
            out << "fill ";
            color();
            out << ' ' << q.dst.x << ' ' << q.dst.y << ' ' << q.dst.w << ' ' << q.dst.h << '\n';
            ++e.fills;
        } else {
            out << "geom " << id << ' ';
            color();
            out << ' ' << c.vertices.size();
            for (const auto& v : c.vertices)
                out << ' ' << v.pos.x << ' ' << v.pos.y << ' ' << v.uv.x << ' ' << v.uv.y;
            out << '\n';
            ++e.geoms;
        }
    }
    return e;
}

// Ten fingertips of two hands beside the panel (design units), as bench/slaps.sh puts them.
constexpr engine::Vec2 kHands[] = {{60, 330},  {110, 290}, {160, 280}, {210, 300}, {250, 380},
                                   {300, 330}, {350, 290}, {400, 280}, {450, 300}, {490, 380}};

// Brings the rig's world to the frame asked for; false (with a line why) when it cannot.
bool reach(bench::ElevatorRig& rig, const std::string& which) {
    if (which == "title") {
        engine::World::get().loadScene("SceneTitle");
        rig.run(4.0f); // the title's entrance is over
        engine::background::waitIdle();
        return true;
    }
    if (!rig.startTrip()) {
        std::fprintf(stderr, "scene_draw: the car never left: no elevator controller in this build?\n");
        return false;
    }
    rig.run(3.0f); // the effects of the press are over
    if (which == "burst") {
        for (int f = 0; f < 10; ++f)
            engine::Input::fingerDown(10 + f, engine::design::toScreen(kHands[f]));
        rig.step();
        for (int f = 0; f < 10; ++f)
            engine::Input::fingerUp(10 + f, engine::design::toScreen(kHands[f]));
        rig.run(3 * bench::ElevatorRig::kDt);
    }
    if (!rig.moving()) {
        std::fprintf(stderr, "scene_draw: the car is not travelling\n");
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "", which = argc > 2 ? argv[2] : "";
    if (argc < 4 || (mode != "software" && mode != "window") ||
        (which != "steady" && which != "burst" && which != "title")) {
        std::fprintf(stderr,
                     "usage: scene_draw software|window steady|burst|title OUT_DIR [FRAMES [ROUNDS]]\n");
        return 2;
    }
    const bool software = mode == "software";
    const fs::path out = argv[3];
    const int frames = argc > 4 ? std::atoi(argv[4]) : 100, rounds = argc > 5 ? std::atoi(argv[5]) : 5;
    if (software) setenv("SDL_VIDEODRIVER", "dummy", 1);
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return 1;
    IMG_Init(IMG_INIT_PNG);
    {
        bench::ElevatorRig rig;
        if (!reach(rig, which)) return 1;
        // The floor draws alone: no mixer thread beside our frames either, as their
        // time is the CPU time of every thread.
        engine::audio::closeDevice();
        engine::Options options;
        options.headless = software;
        engine::Display display;
        if (!display.open(options, "scene_draw") ||
            !display.setLogicalSize({engine::Screen::width(), engine::Screen::height()}))
            return 1;
        engine::ui::DrawList list;
        volatile std::uint64_t sink = 0; // the fingerprint is part of the program's frame
        const auto frame = [&](bool build) {
            if (build) {
                engine::ui::buildDrawList(list);
                sink = sink + list.fingerprint();
            }
            SDL_PumpEvents();
            display.draw(list);
            display.present();
        };
        engine::ui::buildDrawList(list);
        for (int i = 0; i < 5; ++i)
            frame(false); // the pages reach the renderer, the caches fill
        std::string name = "software (off-screen target)";
        SDL_RendererInfo info;
        if (SDL_Window* w = SDL_GetWindowFromID(1);
            !software && w && SDL_GetRendererInfo(SDL_GetRenderer(w), &info) == 0)
            name = info.name;
        const Export e = writeReplay(list, software ? "software" : name, out);
        engine::ui::saveScreenshot(list, engine::Screen::width(), engine::Screen::height(),
                                   (out / "ours.png").string());
        // Interleaved, so that a change in the machine's load hits both alike.
        std::vector<replay::Round> all, drawOnly;
        for (int r = 0; r < rounds; ++r) {
            all.push_back(replay::timeRound(frames, [&] { frame(true); }));
            drawOnly.push_back(replay::timeRound(frames, [&] { frame(false); }));
        }
        // Heap allocations a steady frame makes on the drawing thread, the list built
        // and drawn as the program does, and drawn only.
        const auto perFrame = [&](bool build) {
            const bench::Allocations before = bench::allocations();
            for (int i = 0; i < frames; ++i)
                frame(build);
            const bench::Allocations made = bench::allocations() - before;
            return std::pair{double(made.calls) / frames, double(made.bytes) / frames};
        };
        const auto [builtCalls, builtBytes] = perFrame(true);
        const auto [drawnCalls, drawnBytes] = perFrame(false);
        std::printf("ours, %s, %s: %d sparkles, %d illustrations in flight; %zu draw commands "
                    "(%d upright copies, %d of them mirrored; %d fills; %d triangle lists)\n",
                    which.c_str(), name.c_str(), which == "title" ? 0 : rig.sparkles(),
                    which == "title" ? 0 : rig.illustrations(), list.commands().size(), e.copies, e.mirrored,
                    e.fills, e.geoms);
        const bool counted = bench::countingAllocations();
        if (counted)
            std::printf(
                "allocations a frame: %.1f (%.0f bytes) built and drawn, %.1f (%.0f bytes) drawn only\n",
                builtCalls, builtBytes, drawnCalls, drawnBytes);
        std::printf("RESULT %s %s allocs=%.1f\n", replay::summary("ours", all).c_str(),
                    replay::summary("draw", drawOnly).c_str(), counted ? builtCalls : -1.0);
        display.close();
    }
    IMG_Quit();
    SDL_Quit();
    return 0;
}
