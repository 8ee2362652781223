#pragma once
// The program's command line: every option the window, the headless harness and
// the game read. Parsing never exits; the caller prints the message and leaves.
#include <optional>
#include <string>
#include <vector>

#include "engine/app/AppIdentity.h"

namespace engine {

struct Size {
    int w = 0, h = 0;
};

struct TimedShot {
    double at = 0; // seconds since launch
    std::string file;
};

struct SlotSetting {
    std::string slot, value;
};

struct Options {
    bool help = false;
    bool version = false;
    // real window
    Size window{1136, 640};
    bool fullscreen = false;
    bool kiosk = false; // the child lock; also kiosk=1 in <data dir>/config.ini
    bool debugLog = false;
    bool renderEveryFrame = false;
    bool marks = false;   // start-up marks on stderr, for the benchmarks
    std::string renderer; // "", "auto", "software" or "gpu"; "": auto
    // headless harness
    bool headless = false;
    Size screen{1136, 640};
    std::optional<double> fixedDt; // default 1/60 s when headless, real time otherwise
    std::optional<double> seconds;
    std::optional<long> frames;
    std::optional<unsigned long long> seed;
    std::string script;
    std::string trace;
    std::vector<TimedShot> screenshots;
    bool checkInvariants = false; // the game's rules checked after every frame
    // read by the game
    std::string dataDir;
    std::string lang;       // "", "ja" or "en"
    std::string camera;     // "", "none", "test" or "v4l2"; "": v4l2 in a window, none headless
    std::string cameraMode; // "", "on" or "off": read by the game for a scene entered with --start-scene
    std::string startScene;
    std::vector<SlotSetting> slots;
};

struct ParsedCommandLine {
    Options options;
    /// Empty when the line was understood; otherwise one line naming the culprit.
    std::string error;
};

/// The arguments after the program name. An option takes its value as the next
/// word or after "=" (`--seconds 3`, `--seconds=3`).
ParsedCommandLine parseCommandLine(const std::vector<std::string>& args);

/// The --version line: "<name> <version>".
std::string versionLine(const AppIdentity& program);

/// The --help text: "usage: <name> [options]", then one option a line.
std::string usage(const AppIdentity& program);

} // namespace engine
