/*
 * Places rectangles on as few page pixels as a handful of sort orders can achieve. pack sorts the
 * sizes in several ways, pack_in_order lays out each order on pages tracked by a Skyline, and cost
 * compares the results. Sizes and placements share the caller's indices; the sort order is a
 * separate list of indices.
 */
#include "Packer.h"

#include <algorithm>
#include <functional>
#include <numeric>
#include <stdexcept>
#include <string>

namespace art {

namespace {

// A level stretch of the skyline: from x on, for w pixels, the rows from y down are free.
struct Segment {
    int x, y, w;
};

// The segments cover the page width from left to right without gaps, sorted by x. Both methods
// rely on this. y grows downwards, so the best spot has the smallest y.
class Skyline {
public:
    Skyline(int w, int h) : w_(w), h_(h), segs_{{0, 0, w}} {}

    // Finds the lowest (then leftmost) spot for a w×h box; false when none.
    bool find(int w, int h, int& best_x, int& best_y) const {
        int best = -1;
        for (size_t i = 0; i < segs_.size(); ++i) {
            int x = segs_[i].x;
            // Segments further right start at a larger x, so none of them can fit either.
            if (x + w > w_) break;
            int y = 0;
            // The box must clear the deepest segment it spans: over stretches at y 50 and y 20 it
            // goes to 50, and the space above the second is given up.
            for (size_t j = i; j < segs_.size() && segs_[j].x < x + w; ++j)
                y = std::max(y, segs_[j].y);
            if (y + h > h_) continue;
            if (best < 0 || y < best_y || (y == best_y && x < best_x)) {
                best = int(i);
                best_x = x;
                best_y = y;
            }
        }
        return best >= 0;
    }

    // Expects a spot returned by find. Segments under the box are cut back to what sticks out on
    // either side, then the box's lower edge becomes a new segment. A box 80 wide and 50 high at
    // the corner of an empty 200-wide page leaves 0–80 at y 50 and 80–200 at y 0.
    void place(int x, int y, int w, int h) {
        std::vector<Segment> out;
        for (const auto& s : segs_) {
            int s_end = s.x + s.w;
            if (s_end <= x || s.x >= x + w) {
                out.push_back(s);
                continue;
            }
            if (s.x < x) out.push_back({s.x, s.y, x - s.x});
            if (s_end > x + w) out.push_back({x + w, s.y, s_end - (x + w)});
        }
        out.push_back({x, y + h, w});
        std::sort(out.begin(), out.end(), [](const Segment& a, const Segment& b) { return a.x < b.x; });
        segs_.clear();
        for (const auto& s : out) {
            // Neighbours touch once sorted, so equal y is enough to join them.
            if (!segs_.empty() && segs_.back().y == s.y)
                segs_.back().w += s.w;
            else
                segs_.push_back(s);
        }
    }

private:
    int w_, h_;
    std::vector<Segment> segs_;
};

} // namespace

namespace {

using Sizes = std::vector<std::pair<int, int>>;

std::vector<Placement> pack_in_order(const Sizes& sizes, const std::vector<size_t>& order, int page_w,
                                     int page_h, int pad) {
    std::vector<Skyline> pages;
    std::vector<Placement> out(sizes.size());
    for (size_t idx : order) {
        int w = sizes[idx].first + 2 * pad, h = sizes[idx].second + 2 * pad;
        // Checked before a page is opened, so a box that passes always fits on an empty page and
        // the result of find there needs no test.
        if (w > page_w || h > page_h)
            throw std::runtime_error("sprite of " + std::to_string(sizes[idx].first) + "x" +
                                     std::to_string(sizes[idx].second) + " px does not fit a page");
        int x = 0, y = 0;
        size_t p = 0;
        // Earlier pages stay open, so a small sprite can still fill a gap on the first page that
        // has room.
        while (p < pages.size() && !pages[p].find(w, h, x, y))
            ++p;
        if (p == pages.size()) {
            pages.emplace_back(page_w, page_h);
            pages.back().find(w, h, x, y);
        }
        pages[p].place(x, y, w, h);
        // Stored under the sprite's own index, not its turn in the order, and moved in by the pad
        // so it marks the picture itself.
        out[idx] = {int(p), x + pad, y + pad};
    }
    return out;
}

// Pixels of all pages once each is cut down to what it uses.
long long cost(const Sizes& sizes, const std::vector<Placement>& places, int pad) {
    std::vector<std::pair<int, int>> extent;
    for (size_t i = 0; i < places.size(); ++i) {
        if (size_t(places[i].page) >= extent.size()) extent.resize(places[i].page + 1, {0, 0});
        auto& e = extent[places[i].page];
        // The same extent rule as in write_atlas; the two must agree for the comparison to reflect
        // the pages really written.
        e.first = std::max(e.first, places[i].x + sizes[i].first + pad);
        e.second = std::max(e.second, places[i].y + sizes[i].second + pad);
    }
    long long total = 0;
    for (const auto& e : extent)
        total += 1LL * e.first * e.second;
    return total;
}

} // namespace

std::vector<Placement> pack(const Sizes& sizes, int page_w, int page_h, int pad) {
    // A few orders of the same rectangles pack differently; keep the one that
    // needs the fewest pixels.
    using Key = std::function<long long(const std::pair<int, int>&)>;
    // Height, area, longer side and width, in that order. The factor makes the second side a
    // tie-breaker as long as it stays below 100000: 30 × 50 gives 5000030 by height.
    const Key keys[] = {[](const auto& s) { return 1LL * s.second * 100000 + s.first; },
                        [](const auto& s) { return 1LL * s.first * s.second; },
                        [](const auto& s) {
                            return 1LL * std::max(s.first, s.second) * 100000 + std::min(s.first, s.second);
                        },
                        [](const auto& s) { return 1LL * s.first * 100000 + s.second; }};
    std::vector<Placement> best;
    long long best_cost = 0;
    for (const auto& key : keys) {
        std::vector<size_t> order(sizes.size());
        std::iota(order.begin(), order.end(), 0);
        // Largest first; equal keys keep the input order, so the same input gives the same layout.
        std::stable_sort(order.begin(), order.end(),
                         [&](size_t a, size_t b) { return key(sizes[a]) > key(sizes[b]); });
        auto places = pack_in_order(sizes, order, page_w, page_h, pad);
        long long c = cost(sizes, places, pad);
        // On a tie the earlier order stays. Empty input leaves best empty throughout.
        if (best.empty() || c < best_cost) {
            best = std::move(places);
            best_cost = c;
        }
    }
    return best;
}

} // namespace art
