// Per pixel, a follower of one value (relative luminance, or the red value) that
// reports its transitions; per frame, an integral image of the pixels that made one
// in each direction, so that a field's share is four look-ups; per field, the
// pixels' transitions of the last frames and the field's own transitions.
#include "FlashAnalysis.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <deque>
#include <utility>

namespace flashes {
namespace {

std::array<float, 256> linearTable() {
    std::array<float, 256> t{};
    for (int i = 0; i < 256; ++i) {
        const double c = i / 255.0;
        t[i] = float(c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4));
    }
    return t;
}
const std::array<float, 256> kLinear = linearTable();

// One value of a pixel, followed from extreme to extreme.
struct Follower {
    float ref = 0, lo = 0, hi = 0;
    bool refStrong = false, hiStrong = false; // the state at ref (hi) may make a transition
    signed char dir = 0;                      // of the last transition; 0 before the first
};

// When a change between two states is a transition: at least `step` apart, and the
// state that must qualify (the darker for luminance, the redder for red) does.
struct Rule {
    float step;
    bool lowMustQualify; // luminance: the darker state; red: the redder (higher) one
    float limit;         // luminance: the darker below it
};

// Follows v (with `strong`: whether this state may be the qualifying one for red);
// true when a transition completes.
bool follow(Follower& f, float v, bool strong, const Rule& r) {
    auto qualifies = [&](float low, bool highStrong) {
        return r.lowMustQualify ? low < r.limit : highStrong;
    };
    switch (f.dir) {
    case 0:
        if (v - f.lo >= r.step && qualifies(f.lo, strong)) {
            f.dir = 1;
        } else if (f.hi - v >= r.step && qualifies(v, f.hiStrong)) {
            f.dir = -1;
        } else {
            if (v < f.lo) f.lo = v;
            if (v > f.hi) f.hi = v, f.hiStrong = strong;
            return false;
        }
        break;
    case 1: // tracking the highest since the rise
        if (v >= f.ref) {
            f.ref = v, f.refStrong = strong;
            return false;
        }
        if (!(f.ref - v >= r.step && qualifies(v, f.refStrong))) return false;
        f.dir = -1;
        break;
    default: // tracking the lowest since the fall
        if (v <= f.ref) {
            f.ref = v, f.refStrong = strong;
            return false;
        }
        if (!(v - f.ref >= r.step && qualifies(f.ref, strong))) return false;
        f.dir = 1;
        break;
    }
    f.ref = v, f.refStrong = strong;
    return true;
}

// A field's recent past: how many of its pixels rose and fell in each of the last
// frames (since its own last transition), and its own transitions.
struct Field {
    int x, y;
    std::deque<std::pair<long, long>> recent; // (rose, fell) a frame, newest last
    signed char dir = 0;
    std::deque<int> transitions; // frames, within the last second
};

// One kind of flash over the whole clip.
class Kind {
public:
    Kind(Rule rule, int w, int h, const Settings& s)
        : rule_(rule), w_(w), h_(h), fps_(s.fps), field_(std::min({s.fieldPx, w, h})),
          span_(std::max(1, int(std::lround(s.concurrentSeconds * s.fps)))), followers_(std::size_t(w) * h),
          rose_(std::size_t(w + 1) * (h + 1), 0), fell_(rose_) {
        const int stride = std::max(1, field_ / 8);
        for (int y = 0;; y = std::min(y + stride, h_ - field_)) {
            for (int x = 0;; x = std::min(x + stride, w_ - field_)) {
                fields_.push_back({x, y, {}, 0, {}});
                if (x == w_ - field_) break;
            }
            if (y == h_ - field_) break;
        }
    }

    void add(int frame, const std::vector<float>& values, const std::vector<unsigned char>& strong) {
        // Integral images of the pixels that rose and that fell in this frame.
        const std::size_t w1 = w_ + 1;
        for (int y = 0; y < h_; ++y) {
            long up = 0, down = 0;
            for (int x = 0; x < w_; ++x) {
                const std::size_t p = std::size_t(y) * w_ + x;
                Follower& f = followers_[p];
                if (frame == 0) {
                    f.ref = f.lo = f.hi = values[p], f.hiStrong = f.refStrong = strong[p];
                } else if (follow(f, values[p], strong[p], rule_)) {
                    (f.dir > 0 ? up : down) += 1;
                }
                const std::size_t at = (y + 1) * w1 + x + 1, above = y * w1 + x + 1;
                rose_[at] = rose_[above] + up;
                fell_[at] = fell_[above] + down;
            }
        }
        const long quarter = (long(field_) * field_ + 3) / 4;
        const int second = std::max(1, int(std::lround(fps_)));
        for (Field& f : fields_) {
            f.recent.emplace_back(sum(rose_, f), sum(fell_, f));
            if (int(f.recent.size()) > span_) f.recent.pop_front();
            long rose = 0, fell = 0;
            for (const auto& [r, d] : f.recent)
                rose += r, fell += d;
            // Alternating: a rise after a rise (or a fall after a fall) is no new change.
            const signed char dir = f.dir <= 0 && rose >= quarter && (f.dir < 0 || rose >= fell) ? 1
                                    : f.dir >= 0 && fell >= quarter                              ? -1
                                                                                                 : 0;
            if (dir != 0) {
                f.dir = dir;
                f.recent.clear(); // what made this transition makes no other
                f.transitions.push_back(frame);
            }
            while (!f.transitions.empty() && frame - f.transitions.front() >= second)
                f.transitions.pop_front();
            const double flashes = f.transitions.size() / 2.0;
            if (flashes > worst_.flashesPerSecond) worst_ = {flashes, (frame + 1) / fps_, f.x, f.y};
        }
    }

    Worst worst() const { return worst_; }

private:
    long sum(const std::vector<long>& integral, const Field& f) const {
        const std::size_t w1 = w_ + 1;
        const int x1 = f.x + field_, y1 = f.y + field_;
        return integral[y1 * w1 + x1] - integral[f.y * w1 + x1] - integral[y1 * w1 + f.x] +
               integral[f.y * w1 + f.x];
    }

    Rule rule_;
    int w_, h_;
    double fps_;
    int field_, span_;
    std::vector<Follower> followers_;
    std::vector<long> rose_, fell_;
    std::vector<Field> fields_;
    Worst worst_;
};

} // namespace

struct Analysis::Impl {
    Settings settings;
    int frames = 0, width = 0, height = 0;
    std::unique_ptr<Kind> general, red;
    std::vector<float> luminance, redness;
    std::vector<unsigned char> any, saturated;
};

Analysis::Analysis(Settings settings) : impl_(std::make_unique<Impl>()) { impl_->settings = settings; }
Analysis::~Analysis() = default;

bool Analysis::add(const Frame& frame) {
    Impl& m = *impl_;
    const std::size_t n = std::size_t(frame.width) * frame.height;
    if (frame.width <= 0 || frame.height <= 0 || frame.rgb.size() != n * 3) return false;
    if (m.frames == 0) {
        m.width = frame.width, m.height = frame.height;
        m.general = std::make_unique<Kind>(Rule{0.1f - 1e-6f, true, 0.8f}, m.width, m.height, m.settings);
        m.red = std::make_unique<Kind>(Rule{20.0f + 1e-4f, false, 0}, m.width, m.height, m.settings);
        m.luminance.resize(n), m.redness.resize(n), m.any.assign(n, 1), m.saturated.resize(n);
    } else if (frame.width != m.width || frame.height != m.height || m.frames >= 65535) {
        return false;
    }
    for (std::size_t p = 0; p < n; ++p) {
        const float r = kLinear[frame.rgb[3 * p]], g = kLinear[frame.rgb[3 * p + 1]],
                    b = kLinear[frame.rgb[3 * p + 2]];
        m.luminance[p] = 0.2126f * r + 0.7152f * g + 0.0722f * b;
        m.redness[p] = std::max(0.0f, (r - g - b) * 320.0f);
        m.saturated[p] = r + g + b > 0 && r / (r + g + b) >= 0.8f;
    }
    m.general->add(m.frames, m.luminance, m.any);
    m.red->add(m.frames, m.redness, m.saturated);
    ++m.frames;
    return true;
}

Result Analysis::result() const {
    if (!impl_->general) return {};
    return {impl_->general->worst(), impl_->red->worst()};
}

} // namespace flashes
