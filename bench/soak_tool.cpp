// The soak's two halves (soak.sh runs them around the program):
//   soak_tool script SEED SECONDS > soak.script
//     a child's hour in the elevator, made by a seeded generator: the title's start
//     pressed, as every run begins (its texts are the first the program draws), then floor buttons
//     pressed at random, bursts of taps off the panel (sparkles and illustrations),
//     and now and then the options panel opened by a finger held still off the panel
//     for 11 s, then closed by a tap on "btn_close" or by 20 s without a touch.
//     A dump at 1 and 2 min, every 10 minutes and at the end, each after 6 s without a touch
//     and with the panel closed, so that no effect is in flight when it is taken.
//   soak_tool report TRACE [MAX_GROWTH_KB]
//     the dumps' live object counts, resident memory, renderer pieces, open faces and
//     text pictures (where the dump counts them), the warnings and errors of the run,
//     and the verdict: memory at the end within MAX_GROWTH_KB (2048) of the first
//     minute's, and no more live objects than then. Exit 1 when it fails.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace {

constexpr double kQuiet = 6;      // seconds without a touch before a dump
constexpr double kFirstDump = 60; // the reference: one minute in
constexpr double kDumpEvery = 600;
constexpr double kPanelHold = 11; // 0.5 s until the option button shows, 10 s more to open
constexpr double kPanelIdleClose = 20;
constexpr double kStartPress = 1; // on the title
constexpr double kInElevator = 5; // the cover has closed and opened on the car

const char* kFloors[] = {"numB2", "numB1", "numN1", "numN2", "numN3",
                         "numN4", "numN5", "numN6", "numN7", "numR"};

struct Generator {
    std::mt19937 rng;
    double seconds;
    std::vector<double> dumps;
    std::vector<std::string> lines;
    int presses = 0, taps = 0, panels = 0, closedByTap = 0;

    double uniform(double a, double b) { return std::uniform_real_distribution<double>(a, b)(rng); }
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); }
    // A point beside the panel: over the doors, the walls and the view.
    std::string offPanel() {
        char p[32];
        std::snprintf(p, sizeof p, "%.0f %.0f", uniform(40, 560), uniform(60, 600));
        return p;
    }
    void at(double t, const std::string& what) {
        char stamp[32];
        std::snprintf(stamp, sizeof stamp, "at %.3f ", t);
        lines.push_back(stamp + what);
    }
    // Taps off the panel from t on; returns the time after the last one.
    double tapBurst(double t, int n, double gapMin, double gapMax) {
        for (int i = 0; i < n; ++i) {
            at(t, "tap " + offPanel());
            ++taps;
            t += uniform(gapMin, gapMax);
        }
        return t;
    }

    // One episode starting at t, written only when it fits before the next quiet
    // window; returns when the next may start (or the window's end if it did not fit).
    double episode(double t) {
        const std::size_t saved = lines.size();
        const int p0 = presses, t0 = taps, n0 = panels, c0 = closedByTap;
        const double start = t;
        // Every soak past its first minute opens the panel at least once.
        const double r = panels == 0 && t > kFirstDump ? 1 : uniform(0, 1);
        if (r < 0.65) { // a floor, then a few taps while the car goes
            at(t, std::string("tap @") + kFloors[pick(10)]);
            ++presses;
            t = tapBurst(t + uniform(0.3, 1.5), pick(5), 0.3, 1.5);
            t += uniform(2, 20);
        } else if (r < 0.85) { // a burst of taps
            t = tapBurst(t, 5 + pick(11), 0.1, 0.4) + uniform(1, 5);
        } else { // the options panel
            at(t, "hold " + offPanel() + " " + std::to_string(kPanelHold));
            ++panels;
            t += kPanelHold + uniform(1, 4);
            if (pick(2) == 0) {
                at(t, "tap @btn_close");
                ++closedByTap;
                t += 2; // the close animation
            } else {
                t += kPanelIdleClose + 2;
            }
        }
        // The episode must end (panel closed, effects gone) a quiet stretch before a dump.
        for (double d : dumps)
            if (start < d + 0.5 && t > d - kQuiet) {
                lines.resize(saved);
                presses = p0, taps = t0, panels = n0, closedByTap = c0;
                return std::max(start, d + 0.5);
            }
        return t;
    }

    void run() {
        // 1 min, 2 min (should content still decode at the first), then every 10 min.
        for (double d : {kFirstDump, 2 * kFirstDump})
            if (d < seconds) dumps.push_back(d);
        for (double d = kDumpEvery; d < seconds; d += kDumpEvery)
            dumps.push_back(d);
        dumps.push_back(seconds);
        at(kStartPress, "tap @btn_start");
        for (double t = kInElevator; t < seconds - kQuiet;)
            t = episode(t);
        for (double d : dumps) {
            char label[32];
            std::snprintf(label, sizeof label, "dump t%.0f", d);
            at(d, label);
        }
    }
};

int script(unsigned seed, double seconds) {
    Generator g{std::mt19937(seed), seconds, {}, {}};
    g.run();
    std::printf("# soak: seed %u, %.0f s of game time: %d floor presses, %d taps off the panel, "
                "%d panel openings (%d closed by a tap)\n",
                seed, seconds, g.presses, g.taps, g.panels, g.closedByTap);
    // The script's order is its times' order; equal times keep this order.
    std::stable_sort(g.lines.begin(), g.lines.end(), [](const std::string& a, const std::string& b) {
        return std::atof(a.c_str() + 3) < std::atof(b.c_str() + 3);
    });
    for (const auto& l : g.lines)
        std::printf("%s\n", l.c_str());
    return 0;
}

int report(const std::string& trace, long maxGrowthKb) {
    std::ifstream in(trace);
    if (!in) {
        std::fprintf(stderr, "soak_tool: cannot read %s\n", trace.c_str());
        return 2;
    }
    struct Dump {
        std::string label;
        double t;
        long live, rssKb, decoding;
        std::size_t objects;
        long pieces, pieceKb; // the renderer's piece cache, where the dump counts it (else -1)
        long fonts, texts;    // faces open and text pictures kept, likewise
    };
    std::vector<Dump> dumps;
    std::map<std::string, int> problems;
    std::map<std::string, int> sounds;
    std::string line;
    while (std::getline(in, line)) {
        const auto j = nlohmann::json::parse(line, nullptr, false);
        if (j.is_discarded()) continue;
        const std::string ev = j.value("ev", "");
        if (ev == "dump")
            dumps.push_back({j.value("label", ""), j.value("t", 0.0), j.value("live", -1L),
                             j.value("rss_kb", -1L), j.value("decoding", 0L), j["objects"].size(),
                             j.value("pieces", -1L), j.value("piece_bytes", -1024L) / 1024,
                             j.value("fonts", -1L), j.value("text_pictures", -1L)});
        else if (ev == "log" && j.value("level", "") != "debug" && j.value("level", "") != "info")
            ++problems[j.value("level", "") + ": " + j.value("msg", "").substr(0, 100)];
        else if (ev == "sound" && j.value("action", "") == "play")
            ++sounds[j.value("kind", "")];
    }
    if (dumps.size() < 2) {
        std::fprintf(stderr, "soak_tool: %s has fewer than two dumps\n", trace.c_str());
        return 2;
    }
    std::printf("%10s %12s %14s %12s %9s %7s %12s %6s %6s\n", "game time", "live objects", "in the scenes",
                "resident", "decoding", "pieces", "their bytes", "fonts", "texts");
    // A count the dump does not give prints as "-".
    const auto count = [](long n) {
        if (n >= 0)
            std::printf(" %6ld", n);
        else
            std::printf(" %6s", "-");
    };
    for (const Dump& d : dumps) {
        std::printf("%9.0fs %12ld %14zu %9.1f MB %9ld", d.t, d.live, d.objects, double(d.rssKb) / 1024,
                    d.decoding);
        if (d.pieces >= 0)
            std::printf(" %7ld %9.1f MB", d.pieces, double(d.pieceKb) / 1024);
        else
            std::printf(" %7s %12s", "-", "-");
        count(d.fonts);
        count(d.texts);
        std::printf("\n");
    }
    std::printf("sounds started:");
    for (const auto& [kind, n] : sounds)
        std::printf(" %s %d", kind.c_str(), n);
    std::printf("\n");
    for (const auto& [text, n] : problems)
        std::printf("%5d x %s\n", n, text.c_str());
    // Headless, a minute of game time passes before the content's background decode
    // (real time) is done; the reference is the first dump after it.
    std::size_t ref = 0;
    while (ref + 1 < dumps.size() && dumps[ref].decoding > 0)
        ++ref;
    if (ref > 0)
        std::printf("(content was still decoding at %.0f s; the reference is the dump at %.0f s)\n",
                    dumps.front().t, dumps[ref].t);
    if (ref + 1 == dumps.size() || dumps[ref].decoding > 0) {
        std::printf("no reference: content decoded in the background until the last dumps; run longer\n");
        return 2;
    }
    const Dump& first = dumps[ref];
    const Dump& last = dumps.back();
    const long growth = last.rssKb - first.rssKb;
    const bool memoryOk = first.rssKb > 0 && growth <= maxGrowthKb;
    const bool objectsOk = last.live >= 0 && last.live <= first.live;
    std::printf("resident memory from %.0f s to %.0f s: %+.2f MB (allowed +%.2f MB): %s\n", first.t, last.t,
                double(growth) / 1024, double(maxGrowthKb) / 1024, memoryOk ? "met" : "MISSED");
    std::printf("live objects from %.0f s to %.0f s: %ld -> %ld: %s\n", first.t, last.t, first.live,
                last.live, objectsOk ? "no growth" : "GROWTH");
    return memoryOk && objectsOk ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "script" && argc == 4)
        return script(unsigned(std::strtoul(argv[2], nullptr, 10)), std::atof(argv[3]));
    if (mode == "report" && (argc == 3 || argc == 4))
        return report(argv[2], argc == 4 ? std::atol(argv[3]) : 2048);
    std::fprintf(stderr, "usage: soak_tool script SEED SECONDS | soak_tool report TRACE [MAX_GROWTH_KB]\n");
    return 2;
}
