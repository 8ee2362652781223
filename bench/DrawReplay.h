#pragma once
// The replay file that elevator_draw writes and bare_draw reads: one frame's draw
// calls as plain SDL2 would make them, one a line (colours 0..255, pixels of the
// logical screen, angles in degrees clockwise, flip as SDL_RendererFlip):
//   screen W H
//   texture ID FILE                       an image file; IDs count from 0
//   copy ID R G B A SX SY SW SH DX DY DW DH ANGLE FLIP
//   fill R G B A X Y W H                  a flat upright rectangle, blended
//   geom ID R G B A N X Y U V ...         triangles (ID -1: untextured)
// Kept free of the engine so that bare_draw needs SDL2 alone.
#include <SDL.h>

#include <algorithm>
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
    double angle = 0;
    int flip = SDL_FLIP_NONE;
    std::vector<SDL_Vertex> vertices;
};

struct Frame {
    int w = 0, h = 0;
    std::vector<std::string> textures;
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
        } else if (verb == "texture") {
            int id;
            std::string file;
            ok = bool(in >> id >> std::ws) && std::getline(in, file) && id == int(f.textures.size());
            f.textures.push_back(file);
        } else if (verb == "copy") {
            ok = in >> c.texture && readColor(in, c.color) &&
                 in >> c.src.x >> c.src.y >> c.src.w >> c.src.h >> c.dst.x >> c.dst.y >> c.dst.w >> c.dst.h >>
                     c.angle >> c.flip;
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

/// Draws the calls with the frame's textures (null entries draw untextured).
inline void draw(SDL_Renderer* r, const Frame& f, const std::vector<SDL_Texture*>& tex) {
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    for (const Call& c : f.calls) {
        SDL_Texture* t = c.texture >= 0 ? tex[std::size_t(c.texture)] : nullptr;
        switch (c.kind) {
        case Call::Kind::Copy:
            SDL_SetTextureColorMod(t, c.color.r, c.color.g, c.color.b);
            SDL_SetTextureAlphaMod(t, c.color.a);
            if (c.angle == 0 && c.flip == SDL_FLIP_NONE)
                SDL_RenderCopyF(r, t, &c.src, &c.dst);
            else
                SDL_RenderCopyExF(r, t, &c.src, &c.dst, c.angle, nullptr, SDL_RendererFlip(c.flip));
            break;
        case Call::Kind::Fill:
            SDL_SetRenderDrawColor(r, c.color.r, c.color.g, c.color.b, c.color.a);
            SDL_RenderFillRectF(r, &c.dst);
            break;
        case Call::Kind::Geom:
            SDL_RenderGeometry(r, t, c.vertices.data(), int(c.vertices.size()), nullptr, 0);
            break;
        }
    }
}

/// Median of per-frame milliseconds over rounds of `frames` frames of `drawOne`.
template <class F> double medianFrameMs(int rounds, int frames, F drawOne, double* best = nullptr) {
    std::vector<double> ms;
    for (int r = 0; r < rounds; ++r) {
        const Uint64 t0 = SDL_GetPerformanceCounter();
        for (int i = 0; i < frames; ++i)
            drawOne();
        ms.push_back(double(SDL_GetPerformanceCounter() - t0) * 1000.0 /
                     double(SDL_GetPerformanceFrequency()) / frames);
    }
    std::vector<double> sorted = ms;
    std::sort(sorted.begin(), sorted.end());
    if (best) *best = sorted.front();
    return sorted[sorted.size() / 2];
}

} // namespace replay
