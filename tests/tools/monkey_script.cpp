// Prints a random harness script for the monkey test: a child (or ten) hammering the
// toy for as long as asked.
//   monkey_script [--title] SEED SECONDS [DUMP_EVERY]
// The same seed and length give the same script on every machine (the random numbers
// come from the seed alone, not from the library's distributions). The script mixes
//   - bursts of up to ten fingers landing, sliding and lifting anywhere (also a little
//     outside the 960 x 640 design area and on named buttons), some left down;
//   - taps and holds; the back key; pause and resume; key presses (digits, letters,
//     space and others), some held; answers to dialogs;
//   - tours by named buttons through every scene: start in the title, the long press
//     that opens the options, their buttons, close, back to the title, the title's
//     camera and web page buttons and their dialogs;
//   - quiet spells, so that trips end and panels close by themselves.
// A finger is moved and lifted only while down, and at most ten are down at once.
// With DUMP_EVERY, a `dump monkey` line every that many seconds (from 5 s on).
// --title is the child at the title's way out, for a run that starts in the title
// without the child lock: the home page button and the parents' gate (its keys, OK,
// its close, its board and everywhere else) most of the time, and back to the title
// from wherever the start button led; never the back key, which would quit.
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

constexpr int kFingers = 10;   // at most this many down at once
constexpr int kFingerIds = 20; // the harness knows fingers 0 … 19
constexpr double kDesignW = 960, kDesignH = 640;
constexpr double kOutside = 40; // how far a touch may land beyond the design area

// splitmix64: small, fast and the same everywhere.
class Rng {
public:
    explicit Rng(std::uint64_t seed) : state_(seed) {}
    std::uint64_t next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    /// 0 … n-1.
    int below(int n) { return int(next() % std::uint64_t(n)); }
    /// [lo, hi).
    double real(double lo, double hi) { return lo + (hi - lo) * double(next() >> 11) * 0x1.0p-53; }
    bool chance(double p) { return real(0, 1) < p; }
    template <class T, std::size_t N> const T& pick(const std::array<T, N>& a) { return a[below(int(N))]; }

private:
    std::uint64_t state_;
};

const std::array<const char*, 10> kFloorButtons = {"numB2", "numB1", "numN1", "numN2", "numN3",
                                                   "numN4", "numN5", "numN6", "numN7", "numR"};
const std::array<const char*, 8> kOptionButtons = {"opt_ev_button",    "opt_ev_sort",  "opt_ev_door",
                                                   "opt_ev_openclose", "opt_announce", "opt_bg_chg",
                                                   "opt_item",         "opt_effect"};
const std::array<const char*, 14> kPanelTargets = {
    "obj_btnU",   "obj_btnD", "hit_volf_0", "hit_volf_1", "hit_volf_2",  "hit_volf_3",  "hit_volf_4",
    "hit_volf_5", "opt_item", "opt_effect", "opt_bg_chg", "opt_ev_door", "opt_ev_sort", "opt_announce"};
// Anything a finger might find: every scene's buttons, whichever is showing.
const std::array<const char*, 12> kAnyTargets = {"numN1",       "numN4",      "numR",      "numB2",
                                                 "open",        "close",      "btn_start", "btn_camera",
                                                 "btn_webpage", "btn_option", "btn_close", "btn_btitle"};
// The parents' gate, while it is open.
const std::array<const char*, 14> kGateTargets = {
    "gate_key0", "gate_key1", "gate_key2", "gate_key3", "gate_key4",  "gate_key5",  "gate_key6",
    "gate_key7", "gate_key8", "gate_key9", "gate_ok",   "gate_close", "gate_board", "btn_webpage"};
const std::array<const char*, 24> kOtherKeys = {
    "space",    "Return", "Tab",      "Backspace", "Left",       "Right", "Up",     "Down",
    "F1",       "F12",    "Keypad 4", "Keypad +",  "left shift", "Home",  "Delete", "Insert",
    "CapsLock", "-",      "=",        ",",         ".",          "/",     "Escape", "PageDown"};

class Monkey {
public:
    Monkey(std::uint64_t seed, double seconds, bool title) : rng_(seed), end_(seconds), title_(title) {}

    void run() {
        // The splash shows first and hands over to the title at about 5.85 s, whose
        // cover then lifts for half a second: half the runs press start just then.
        t_ = 0.5 + rng_.real(0, 4);
        if (!title_ && rng_.chance(0.5)) {
            line(rng_.real(5.7, 6.6), "tap @btn_start");
            t_ = 7;
        }
        while (t_ < end_) {
            episode();
            t_ += rng_.chance(0.05) ? rng_.real(8, 30) : rng_.real(0.05, 1.2);
        }
    }

private:
    // ---- writing ----
    void line(double at, const std::string& what) {
        if (at >= end_) return;
        std::printf("at %.3f %s\n", at, what.c_str());
    }
    std::string position() {
        if (title_ && rng_.chance(0.3)) return std::string("@") + rng_.pick(kGateTargets);
        if (rng_.chance(0.3)) return std::string("@") + rng_.pick(kAnyTargets);
        if (rng_.chance(0.25)) return std::string("@") + rng_.pick(kFloorButtons);
        char text[48];
        std::snprintf(text, sizeof text, "%.1f %.1f", rng_.real(-kOutside, kDesignW + kOutside),
                      rng_.real(-kOutside, kDesignH + kOutside));
        return text;
    }

    // ---- fingers ----
    int downCount() const {
        int n = 0;
        for (bool d : down_)
            n += d;
        return n;
    }
    void fingerDown(double at, int f, const std::string& pos) {
        line(at, "down " + std::to_string(f) + " " + pos);
        down_[f] = true;
    }
    void fingerUp(double at, int f) {
        line(at, "up " + std::to_string(f));
        down_[f] = false;
    }
    /// Lifts every finger still down, one frame apart from the next.
    void liftAll() {
        for (int f = 0; f < kFingerIds; ++f)
            if (down_[f]) fingerUp(t_ += 0.02, f);
    }

    // ---- episodes ----
    void episode() {
        struct Weighted {
            int weight;
            void (Monkey::*act)();
        };
        static const Weighted everywhere[] = {
            {30, &Monkey::burst},  {14, &Monkey::tap},        {6, &Monkey::hold},
            {8, &Monkey::keys},    {4, &Monkey::back},        {3, &Monkey::pauseResume},
            {2, &Monkey::dialog},  {10, &Monkey::toElevator}, {10, &Monkey::openOptions},
            {6, &Monkey::toTitle}, {6, &Monkey::floorTrip},   {6, &Monkey::titleDialogs},
        };
        static const Weighted atTheWayOut[] = {
            {20, &Monkey::burst},   {10, &Monkey::tap},         {4, &Monkey::hold},
            {6, &Monkey::keys},     {2, &Monkey::dialog},       {3, &Monkey::pauseResume},
            {14, &Monkey::toTitle}, {8, &Monkey::titleDialogs}, {40, &Monkey::gate},
        };
        const auto pickFrom = [this](const auto& table) {
            int total = 0;
            for (const Weighted& w : table)
                total += w.weight;
            int roll = rng_.below(total);
            for (const Weighted& w : table) {
                if (roll < w.weight) return w.act;
                roll -= w.weight;
            }
            return table[0].act;
        };
        (this->*(title_ ? pickFrom(atTheWayOut) : pickFrom(everywhere)))();
    }

    /// The home page button, then a few taps where the gate's keys are (or anywhere).
    void gate() {
        liftAll();
        line(t_, "tap @btn_webpage");
        t_ += rng_.real(0.2, 1);
        const int taps = 1 + rng_.below(8);
        for (int i = 0; i < taps; ++i) {
            line(t_, "tap " + (rng_.chance(0.8) ? std::string("@") + rng_.pick(kGateTargets) : position()));
            t_ += rng_.real(0.15, 0.8);
        }
        if (rng_.chance(0.3)) line(t_, rng_.chance(0.5) ? "dialog yes" : "dialog no");
    }

    /// Fingers land, slide and lift for a while; a few may stay down.
    void burst() {
        const double length = rng_.real(0.1, 3);
        const double end = t_ + length;
        const int wanted = 1 + rng_.below(kFingers);
        while (t_ < end) {
            t_ += rng_.real(0.0, 0.06);
            const int f = rng_.below(kFingerIds);
            if (!down_[f]) {
                if (downCount() < wanted && (f < kFingers || rng_.chance(0.1))) fingerDown(t_, f, position());
            } else if (rng_.chance(0.03)) {
                fingerDown(t_, f, position()); // a second down without an up between
            } else if (rng_.chance(0.25)) {
                fingerUp(t_, f);
            } else {
                line(t_, "move " + std::to_string(f) + " " + position());
            }
        }
        if (!rng_.chance(0.1)) liftAll();
    }

    void tap() {
        liftIfDown(0);
        line(t_, "tap " + position());
        t_ += 0.15;
    }

    void hold() {
        liftIfDown(0);
        const double s = rng_.real(0.2, 3);
        char text[24];
        std::snprintf(text, sizeof text, " %.2f", s);
        line(t_, "hold " + position() + text);
        t_ += s + 0.05;
    }

    void keys() {
        const int n = 1 + rng_.below(6);
        for (int i = 0; i < n; ++i) {
            std::string key;
            const int kind = rng_.below(10);
            if (kind < 4)
                key = std::string(1, char('0' + rng_.below(10)));
            else if (kind < 8)
                key = std::string(1, char('a' + rng_.below(26)));
            else
                key = rng_.pick(kOtherKeys);
            if (title_ && key == "Escape") key = "space"; // the back key would end the run
            if (rng_.chance(0.15)) {
                const double s = rng_.real(0.3, 1.5);
                char text[24];
                std::snprintf(text, sizeof text, " hold %.2f", s);
                line(t_, "key " + key + text);
                t_ += s + 0.02;
            } else {
                line(t_, "key " + key);
                t_ += rng_.real(0.12, 0.5);
            }
        }
    }

    void back() { line(t_, "back"); }

    void pauseResume() {
        line(t_, "pause");
        t_ += rng_.chance(0.2) ? rng_.real(3, 20) : rng_.real(0.02, 1);
        line(t_, "resume");
    }

    void dialog() { line(t_, rng_.chance(0.5) ? "dialog yes" : "dialog no"); }

    /// From the title (or wherever) into the car.
    void toElevator() {
        liftAll();
        if (rng_.chance(0.3)) line(t_, "back");
        line(t_ += 0.1, "tap @btn_start");
        t_ += rng_.real(0.5, 3);
    }

    /// The long press: a finger rests off the panel until the option button shows,
    /// slides onto it and stays until the options open; then the panel is played with
    /// and closed, left to close by itself, or left for the title.
    void openOptions() {
        liftAll();
        const double x = rng_.real(40, 200), y = rng_.real(200, 420);
        char at[48];
        std::snprintf(at, sizeof at, "%.1f %.1f", x, y);
        fingerDown(t_, 0, at);
        t_ += rng_.real(0.55, 0.9);
        if (rng_.chance(0.85)) {
            line(t_, "move 0 @btn_option");
            t_ += rng_.real(1.2, 2);
        } else {
            t_ += rng_.real(10, 11.5); // the slow way: ten seconds off the button
        }
        fingerUp(t_, 0);
        t_ += rng_.real(0.4, 1);
        const int taps = rng_.below(6);
        for (int i = 0; i < taps; ++i) {
            const char* target = rng_.chance(0.6) ? rng_.pick(kPanelTargets) : rng_.pick(kOptionButtons);
            line(t_, std::string("tap @") + target);
            t_ += rng_.real(0.2, 1);
        }
        const int end = rng_.below(10);
        if (end < 5)
            line(t_, "tap @btn_close");
        else if (end < 8)
            line(t_, "tap @btn_btitle");
        else
            t_ += rng_.real(19, 23); // the panel's idle close
        t_ += rng_.real(0.3, 1.5);
    }

    void toTitle() {
        openOptionsQuickly();
        line(t_, "tap @btn_btitle");
        t_ += rng_.real(0.5, 2.5);
    }

    void openOptionsQuickly() {
        liftAll();
        fingerDown(t_, 0, "120 300");
        line(t_ += 0.6, "move 0 @btn_option");
        fingerUp(t_ += 1.5, 0);
        t_ += 0.6;
    }

    /// A child pressing floors and waiting for the car, sometimes with the doors held.
    void floorTrip() {
        liftAll();
        const int n = 1 + rng_.below(4);
        for (int i = 0; i < n; ++i) {
            line(t_, std::string("tap @") + rng_.pick(kFloorButtons));
            t_ += rng_.real(0.1, 1.5);
        }
        if (rng_.chance(0.3)) {
            const double s = rng_.real(0.5, 4);
            char text[24];
            std::snprintf(text, sizeof text, " %.2f", s);
            line(t_, std::string("hold @") + (rng_.chance(0.5) ? "open" : "close") + text);
            t_ += s;
        }
        t_ += rng_.real(2, 12);
    }

    /// The title's camera and web page buttons, each asking a question.
    void titleDialogs() {
        liftAll();
        line(t_, rng_.chance(0.5) ? "tap @btn_camera" : "tap @btn_webpage");
        t_ += rng_.real(0.3, 2);
        if (rng_.chance(0.8)) line(t_, rng_.chance(0.5) ? "dialog yes" : "dialog no");
        t_ += rng_.real(0.2, 1);
    }

    /// Frees finger f for a tap or hold, and keeps to ten fingers with it.
    void liftIfDown(int f) {
        if (down_[f]) fingerUp(t_, f);
        if (downCount() >= kFingers) liftAll();
        t_ += 0.02;
    }

    Rng rng_;
    double end_;
    bool title_;
    double t_ = 0;
    std::array<bool, kFingerIds> down_{};
};

bool readNumber(const char* text, double& out) {
    char* end = nullptr;
    out = std::strtod(text, &end);
    return end != text && *end == '\0' && out > 0;
}

} // namespace

int main(int argc, char** argv) {
    const bool title = argc > 1 && std::string(argv[1]) == "--title";
    if (title) --argc, ++argv;
    if (argc < 3 || argc > 4) {
        std::fprintf(stderr, "usage: monkey_script [--title] SEED SECONDS [DUMP_EVERY]\n");
        return 2;
    }
    char* end = nullptr;
    const unsigned long long seed = std::strtoull(argv[1], &end, 10);
    double seconds = 0, dumpEvery = 0;
    if (*end != '\0' || !readNumber(argv[2], seconds) || (argc == 4 && !readNumber(argv[3], dumpEvery))) {
        std::fprintf(stderr, "monkey_script: SEED is a whole number, SECONDS and DUMP_EVERY positive\n");
        return 2;
    }
    std::printf("# monkey script%s: seed %llu, %g s\n", title ? " at the title" : "", seed, seconds);
    Monkey(seed, seconds, title).run();
    if (dumpEvery > 0)
        for (int i = 0; 5 + i * dumpEvery < seconds; ++i)
            std::printf("at %.3f dump monkey\n", 5 + i * dumpEvery);
    return 0;
}
