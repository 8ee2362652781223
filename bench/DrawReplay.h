#pragma once
// The replay file that scene_draw writes and bare_draw reads: one frame's draw
// commands as plain SDL2 would make them, one a line (colours 0..255, pixels of the
// logical screen, flip as SDL_RendererFlip):
//   screen W H
//   renderer NAME                         SDL's name of the renderer drawn with (optional)
//   texture ID FILTER FILE                an image file (FILTER linear or nearest); IDs count from 0
//   copy ID R G B A SX SY SW SH DX DY DW DH FLIP   an upright quad, unturned
//   fill R G B A X Y W H                  a flat upright rectangle
//   geom ID R G B A N X Y U V ...         triangles (ID -1: untextured), turned quads among them
// Kept free of the engine so that bare_draw needs SDL2 alone.
#include <SDL.h>

#include <time.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace replay {

struct Call {
    enum class Kind { Copy, Fill, Geom } kind = Kind::Copy;
    int texture = -1;
    SDL_Color color{255, 255, 255, 255};
    SDL_Rect src{};
    SDL_FRect dst{};
    double angle = 0; // scene_draw's reading of a quad; not in the file
    int flip = SDL_FLIP_NONE;
    std::vector<SDL_Vertex> vertices;
};

struct Frame {
    int w = 0, h = 0;
    std::string renderer;
    std::vector<std::string> textures;
    std::vector<SDL_ScaleMode> filters;
    std::vector<Call> calls;
};

inline bool readColor(std::istream& in, SDL_Color& c) {
    int r, g, b, a;
    if (!(in >> r >> g >> b >> a)) return false;
    c = {Uint8(r), Uint8(g), Uint8(b), Uint8(a)};
    return true;
}

/// The frame in `path`; false with `why` set when a line cannot be read.
inline bool load(const std::string& path, Frame& f, std::string& why) {
    std::ifstream file(path);
    if (!file) {
        why = "cannot open " + path;
        return false;
    }
    std::string line;
    for (int n = 1; std::getline(file, line); ++n) {
        std::istringstream in(line);
        std::string verb;
        if (!(in >> verb)) continue;
        bool ok = true;
        Call c;
        if (verb == "screen") {
            ok = bool(in >> f.w >> f.h);
        } else if (verb == "renderer") {
            ok = bool(in >> f.renderer);
        } else if (verb == "texture") {
            int id;
            std::string filter, file;
            ok = bool(in >> id >> filter >> std::ws) && std::getline(in, file) &&
                 id == int(f.textures.size()) && (filter == "linear" || filter == "nearest");
            f.textures.push_back(file);
            f.filters.push_back(filter == "linear" ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
        } else if (verb == "copy") {
            ok = in >> c.texture && readColor(in, c.color) &&
                 in >> c.src.x >> c.src.y >> c.src.w >> c.src.h >> c.dst.x >> c.dst.y >> c.dst.w >> c.dst.h >>
                     c.flip;
        } else if (verb == "fill") {
            c.kind = Call::Kind::Fill;
            ok = readColor(in, c.color) && in >> c.dst.x >> c.dst.y >> c.dst.w >> c.dst.h;
        } else if (verb == "geom") {
            c.kind = Call::Kind::Geom;
            int count = 0;
            ok = in >> c.texture && readColor(in, c.color) && in >> count;
            for (int i = 0; ok && i < count; ++i) {
                SDL_Vertex v{};
                v.color = c.color;
                ok = bool(in >> v.position.x >> v.position.y >> v.tex_coord.x >> v.tex_coord.y);
                c.vertices.push_back(v);
            }
        } else {
            ok = false;
        }
        if (ok && c.texture >= int(f.textures.size())) ok = false;
        if (!ok) {
            why = path + ":" + std::to_string(n) + ": cannot read \"" + line + "\"";
            return false;
        }
        if (verb == "copy" || verb == "fill" || verb == "geom") f.calls.push_back(std::move(c));
    }
    return f.w > 0 && f.h > 0;
}

/// Milliseconds a frame over one round: wall clock, and the CPU time of the whole
/// process (every thread: Mesa's llvmpipe draws on threads of its own), which a busy
/// machine disturbs far less.
struct Round {
    double wall = 0, cpu = 0;
};

inline double cpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

template <class F> Round timeRound(int frames, F drawOne) {
    const Uint64 t0 = SDL_GetPerformanceCounter();
    const double c0 = cpuSeconds();
    for (int i = 0; i < frames; ++i)
        drawOne();
    const double wall = double(SDL_GetPerformanceCounter() - t0) / double(SDL_GetPerformanceFrequency());
    return {wall * 1000 / frames, (cpuSeconds() - c0) * 1000 / frames};
}

/// "NAME_wall=MEDIAN NAME_wall_best=MIN NAME_cpu=... NAME_cpu_best=..." over the rounds.
inline std::string summary(const std::string& name, std::vector<Round> rounds) {
    auto stat = [&](double Round::*field, bool best) {
        std::vector<double> v;
        for (const Round& r : rounds)
            v.push_back(r.*field);
        std::sort(v.begin(), v.end());
        return best ? v.front() : v[v.size() / 2];
    };
    char buf[256];
    std::snprintf(buf, sizeof buf, "%s_wall=%.4f %s_wall_best=%.4f %s_cpu=%.4f %s_cpu_best=%.4f",
                  name.c_str(), stat(&Round::wall, false), name.c_str(), stat(&Round::wall, true),
                  name.c_str(), stat(&Round::cpu, false), name.c_str(), stat(&Round::cpu, true));
    return buf;
}

} // namespace replay
