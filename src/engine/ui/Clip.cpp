#include "engine/ui/Clip.h"

#include <algorithm>

namespace engine::ui {
namespace {

using Polygon = std::vector<Vertex>;

Vertex lerp(const Vertex& a, const Vertex& b, float t) {
    return {{a.pos.x + (b.pos.x - a.pos.x) * t, a.pos.y + (b.pos.y - a.pos.y) * t},
            {a.uv.x + (b.uv.x - a.uv.x) * t, a.uv.y + (b.uv.y - a.uv.y) * t}};
}

// One edge of the clip, the line where coordinate `axis` (0 x, 1 y) is `bound`:
// keeps the side where sign * (coordinate - bound) >= 0 (Sutherland-Hodgman). A
// point made on the line lies on it exactly, so that an upright quad stays upright.
void cut(const Polygon& in, Polygon& out, int axis, float bound, float sign) {
    auto inside = [&](Vec2 q) { return sign * ((axis == 0 ? q.x : q.y) - bound); };
    out.clear();
    for (std::size_t i = 0; i < in.size(); ++i) {
        const Vertex& a = in[i];
        const Vertex& b = in[(i + 1) % in.size()];
        const float da = inside(a.pos), db = inside(b.pos);
        if (da >= 0) out.push_back(a);
        if ((da >= 0) != (db >= 0)) {
            Vertex v = lerp(a, b, da / (da - db));
            (axis == 0 ? v.pos.x : v.pos.y) = bound;
            out.push_back(v);
        }
    }
}

bool samePlace(const Vertex& a, const Vertex& b) { return a.pos.x == b.pos.x && a.pos.y == b.pos.y; }

// Cuts `p` to `r` in place, `spare` being scratch.
void clipPolygon(Polygon& p, Polygon& spare, Rect r) {
    cut(p, spare, 0, r.x, 1);
    cut(spare, p, 0, r.x + r.w, -1);
    cut(p, spare, 1, r.y, 1);
    cut(spare, p, 1, r.y + r.h, -1);
    // Edges lying on the clip's lines leave repeated corners behind.
    std::size_t kept = 0;
    for (const Vertex& v : p)
        if (kept == 0 || !samePlace(v, p[kept - 1])) p[kept++] = v;
    while (kept > 1 && samePlace(p[0], p[kept - 1]))
        --kept;
    p.resize(kept);
}

bool same(const Vertex& a, const Vertex& b) {
    return a.pos.x == b.pos.x && a.pos.y == b.pos.y && a.uv.x == b.uv.x && a.uv.y == b.uv.y;
}

// The polygon of a fan (c, p1, p2), (c, p2, p3) …, into `p`; false when the
// triangles are not one.
bool fanPolygon(const std::vector<Vertex>& v, Polygon& p) {
    p.clear();
    if (v.size() < 3 || v.size() % 3) return false;
    p.insert(p.end(), {v[0], v[1], v[2]});
    for (std::size_t i = 3; i < v.size(); i += 3) {
        if (!same(v[i], v[0]) || !same(v[i + 1], p.back())) return false;
        p.push_back(v[i + 2]);
    }
    return true;
}

// Starts an upright rectangle at its top-left corner, where every quad starts.
void startTopLeft(Polygon& p) {
    if (p.size() != 4) return;
    auto key = [](const Vertex& v) { return v.pos.x + v.pos.y; };
    const auto first = std::min_element(p.begin(), p.end(),
                                        [&](const Vertex& a, const Vertex& b) { return key(a) < key(b); });
    std::rotate(p.begin(), first, p.end());
}

void addFanOf(std::vector<Vertex>& out, const Polygon& p) {
    for (std::size_t i = 1; i + 1 < p.size(); ++i)
        out.insert(out.end(), {p[0], p[i], p[i + 1]});
}

// Kept from call to call: clipping every frame allocates nothing once they have grown.
struct Scratch {
    Polygon polygon, spare, out;
};
Scratch& scratch() {
    static Scratch s;
    return s;
}

} // namespace

Rect intersect(Rect r, Rect clip) {
    const float x0 = std::max(r.x, clip.x), y0 = std::max(r.y, clip.y);
    const float x1 = std::min(r.x + r.w, clip.x + clip.w), y1 = std::min(r.y + r.h, clip.y + clip.h);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

bool clipCommand(DrawCommand& c, Rect clip) {
    Scratch& s = scratch();
    s.out.clear();
    if (fanPolygon(c.vertices, s.polygon)) {
        clipPolygon(s.polygon, s.spare, clip);
        startTopLeft(s.polygon);
        addFanOf(s.out, s.polygon);
    } else {
        for (std::size_t i = 0; i + 2 < c.vertices.size(); i += 3) {
            s.polygon.assign({c.vertices[i], c.vertices[i + 1], c.vertices[i + 2]});
            clipPolygon(s.polygon, s.spare, clip);
            addFanOf(s.out, s.polygon);
        }
    }
    c.vertices.assign(s.out.begin(), s.out.end());
    return !c.vertices.empty();
}

} // namespace engine::ui
