#pragma once
// Helpers of the elevator's whole-program runs: the scene entered directly, sounds
// by clip, and dumps read by label and shown object.
#include <cstdio>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "ToyRun.h"

namespace e2e::elevator {

using e2e::Json;
using e2e::ToyRun;

inline constexpr double kFrame = 1.0 / 60 + 1e-4;
inline constexpr double kNone = std::numeric_limits<double>::quiet_NaN();

inline ToyRun runElevator(std::vector<std::string> script, double seconds, const std::string& extra = "") {
    return e2e::runToy(e2e::runFolder(), script,
                       "--start-scene SceneElevator --lang en --seconds " + std::to_string(seconds) + " " +
                           extra);
}

/// When the n-th `action` of `clip` happened; NaN when it did not.
inline double soundAt(const ToyRun& run, const std::string& clip, int n = 0,
                      const std::string& action = "play") {
    for (const Json& l : run.events("sound"))
        if (l["clip"] == clip && l["action"] == action && n-- == 0) return l["t"].get<double>();
    return kNone;
}
inline int soundCount(const ToyRun& run, const std::string& clip) {
    int n = 0;
    for (const Json& l : run.events("sound"))
        n += l["clip"] == clip && l["action"] == "play";
    return n;
}
/// The clips played, in order, among those named.
inline std::vector<std::string> playedOf(const ToyRun& run, const std::vector<std::string>& names) {
    std::vector<std::string> out;
    for (const Json& l : run.events("sound"))
        if (l["action"] == "play")
            for (const auto& n : names)
                if (l["clip"] == n) out.push_back(n);
    return out;
}
inline double firstDown(const ToyRun& run) {
    for (const Json& l : run.events("input"))
        if (l["action"] == "down") return l["t"].get<double>();
    return kNone;
}

/// The dumps of a run by label, read once.
struct Dumps {
    std::map<std::string, const Json*> byLabel;
    explicit Dumps(const ToyRun& run) {
        for (const Json& l : run.trace)
            if (l["ev"] == "dump") byLabel.emplace(l["label"].get<std::string>(), &l["objects"]);
    }
    /// The shown object at `path` in the dump `label` (several designs share paths).
    Json shown(const std::string& label, const std::string& path) const {
        auto it = byLabel.find(label);
        if (it == byLabel.end()) return Json();
        for (const Json& o : *it->second)
            if (o["path"] == path && o["active"].get<bool>()) return o;
        return Json();
    }
    double bgY(const std::string& label) const {
        return shown(label, "Canvas/car/view/pBg")["pos"][1].get<double>();
    }
};
inline Json shown(const ToyRun& run, const std::string& label, const std::string& path) {
    return Dumps(run).shown(label, path);
}
inline std::string spriteOf(const Json& o) {
    return o.is_object() && o.contains("sprite") ? o["sprite"].get<std::string>() : "";
}
inline std::string tagOf(const Json& o) {
    return o.is_object() && o.contains("anim") ? o["anim"]["tag"].get<std::string>() : "";
}
inline double bgY(const ToyRun& run, const std::string& label) { return Dumps(run).bgY(label); }

inline std::string label(double t) {
    char text[16];
    std::snprintf(text, sizeof text, "d%.2f", t);
    return text;
}
/// Dumps every `step` seconds from `from` to `to`, labelled by their time.
inline void dumpEvery(std::vector<std::string>& script, double from, double to, double step) {
    for (double t = from; t <= to + 1e-9; t += step)
        script.push_back("at " + std::to_string(t) + " dump " + label(t));
}

inline constexpr const char* kDisplay = "Canvas/car/pDisplay/number";
inline constexpr const char* kArrow = "Canvas/car/pDisplay/arrow";
inline constexpr const char* kDoor = "Canvas/car/pDoor";

} // namespace e2e::elevator
