#pragma once
// The parents' gate as a grown-up answers it in a test: a first run with the same
// seed and the same script up to the gate's opening shows the number asked (its
// words, in the run's language, read from a dump), and the taps that enter it.
#include <string>
#include <vector>

#include "ToyRun.h"
#include "game/title/NumberWords.h"

namespace e2e {

inline const char* kGateNumber = "Canvas/obj_gate/gate_board/gate_number";

/// The number the gate showed in the dump `label`; 0 when it was not open.
inline int gateNumber(const ToyRun& run, const std::string& label, bool japanese) {
    const Json o = run.activeObject(label, kGateNumber);
    if (!o.is_object() || !o.contains("text")) return 0;
    for (int n = 1000; n <= 9999; ++n)
        if (numberWords(n, japanese) == o["text"].get<std::string>()) return n;
    return 0;
}

/// Script lines that tap in `number` from `at` on, a key every `step` seconds, then OK.
inline std::vector<std::string> gateTaps(int number, double at, double step = 0.2) {
    std::vector<std::string> lines;
    const std::string digits = std::to_string(number);
    for (char d : digits) {
        lines.push_back("at " + std::to_string(at) + " tap @gate_key" + d);
        at += step;
    }
    lines.push_back("at " + std::to_string(at) + " tap @gate_ok");
    return lines;
}

/// Asks a run with `options` (and the gate opened at `openAt`) which number it will show.
inline int askedNumber(const std::string& options, double openAt, bool japanese) {
    const ToyRun probe = runToy(runFolder(".probe"),
                                {"at " + std::to_string(openAt) + " tap @btn_webpage",
                                 "at " + std::to_string(openAt + 0.1) + " dump gate"},
                                options + " --seconds " + std::to_string(openAt + 0.2));
    return gateNumber(probe, "gate", japanese);
}

} // namespace e2e
