/*
 * Turns argument words into an Options by way of one table, whose entries pair a name with its
 * placeholder, help text and handler. parseCommandLine splits off the name, finds its entry and
 * passes the value to the handler, which writes into the Options and returns an empty string, or
 * leaves it untouched and returns the reason. The parser puts the option's name before that reason
 * and stops there. usage prints the same table, so an entry added to it is both parsed and listed
 * in the help.
 */
#include "engine/app/CommandLine.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <functional>

namespace engine {
namespace {

// A value handler stores the value or returns why it cannot.
using Handler = std::function<std::string(Options&, const std::string&)>;

// The parser decides from `value` alone whether an option consumes a word, so it must agree with
// `apply`: null goes with a handler that ignores its text.
struct OptionSpec {
    const char* name;
    const char* value; // placeholder in the help; null for a flag
    const char* help;
    Handler apply;
};

// The whole text must be one finite number. strtod accepts "inf" and "nan" without an error, hence
// isfinite; "1e999" is caught by errno and "3s" by the leftover "s". Empty text is refused first
// because its end is also the terminator and would pass as 0. `out` may be overwritten even on
// failure, so callers pass a local.
bool readDouble(const std::string& s, double& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    errno = 0;
    out = std::strtod(s.c_str(), &end);
    return errno == 0 && *end == '\0' && std::isfinite(out);
}

// Base 10 only: "010" is ten, and "0x10" fails at the x. Out-of-range text sets errno and is
// refused, not clamped.
bool readLong(const std::string& s, long long& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    errno = 0;
    out = std::strtoll(s.c_str(), &end, 10);
    return errno == 0 && *end == '\0';
}

std::string quoted(const std::string& s) { return "'" + s + "'"; }

// The game scales its resolution to the screen's narrow side, so a thin screen asks
// for an enormous picture: the sides, the area and the shape are all bounded, and
// checked here, before anything is written.
constexpr long long kMinSide = 16, kMaxSide = 16384;
// Bounds the product, not the sides: 16384x4096 is exactly this many pixels and exactly 4:1, so it
// still passes.
constexpr long long kMaxPixels = 8192LL * 8192;
constexpr long long kMaxAspect = 4; // long side : short side
// A frame must move the clock on; below this a run of any length would not end.
constexpr double kMinStep = 1e-4;

// The member pointer lets one handler serve both --window and --screen. For "1136x640" the x is at
// index 4, giving 1136 and 640: 727040 pixels, and 1136 is within 4 * 640.
Handler sizeInto(Size Options::*field) {
    return [field](Options& o, const std::string& v) -> std::string {
        const auto x = v.find('x');
        long long w = 0, h = 0;
        if (x == std::string::npos || !readLong(v.substr(0, x), w) || !readLong(v.substr(x + 1), h))
            return quoted(v) + " is not WIDTHxHEIGHT";
        // Must come before the product below: with both sides at most 16384 it cannot overflow,
        // and the later casts to int lose nothing.
        if (w < kMinSide || h < kMinSide || w > kMaxSide || h > kMaxSide)
            return quoted(v) + ": each side must be " + std::to_string(kMinSide) + " to " +
                   std::to_string(kMaxSide) + " pixels";
        if (w * h > kMaxPixels) return quoted(v) + ": more than 8192x8192 pixels";
        if (std::max(w, h) > kMaxAspect * std::min(w, h))
            return quoted(v) + ": one side is more than " + std::to_string(kMaxAspect) + " times the other";
        o.*field = {int(w), int(h)};
        return "";
    };
}

// Zero and negative steps get a different message from positive ones that are merely too small,
// such as 0.00001.
std::string readStep(Options& o, const std::string& v) {
    double d = 0;
    if (!readDouble(v, d) || d <= 0) return quoted(v) + " is not a positive number of seconds";
    if (d < kMinStep) return quoted(v) + " is too small a step to move the clock on (at least 0.0001)";
    o.fixedDt = d;
    return "";
}

Handler positiveSeconds(std::optional<double> Options::*field) {
    return [field](Options& o, const std::string& v) -> std::string {
        double d = 0;
        if (!readDouble(v, d) || d <= 0) return quoted(v) + " is not a positive number of seconds";
        o.*field = d;
        return "";
    };
}

Handler textInto(std::string Options::*field) {
    return [field](Options& o, const std::string& v) -> std::string {
        if (v.empty()) return "needs a value";
        o.*field = v;
        return "";
    };
}

// The choices are captured by value because the handler lives on in the static table, long after
// this call's parameter is gone.
Handler choiceInto(std::string Options::*field, std::vector<std::string> choices) {
    return [field, choices](Options& o, const std::string& v) -> std::string {
        for (auto& c : choices)
            if (v == c) {
                o.*field = v;
                return "";
            }
        // Reached only when nothing matched; builds the list for the message, such as "on|off".
        std::string list;
        for (auto& c : choices)
            list += (list.empty() ? "" : "|") + c;
        return quoted(v) + " is not one of " + list;
    };
}

// Can only switch a field on. The text is ignored because the parser has already refused a flag
// written with "=".
Handler flag(bool Options::*field) {
    return [field](Options& o, const std::string&) -> std::string {
        o.*field = true;
        return "";
    };
}

std::string readFrames(Options& o, const std::string& v) {
    long long n = 0;
    if (!readLong(v, n) || n < 1) return quoted(v) + " is not a positive number of frames";
    o.frames = long(n);
    return "";
}

// Read through a signed type, so the largest seed accepted is that of long long, not of the
// unsigned field.
std::string readSeed(Options& o, const std::string& v) {
    long long n = 0;
    if (!readLong(v, n) || n < 0) return quoted(v) + " is not a non-negative integer";
    o.seed = static_cast<unsigned long long>(n);
    return "";
}

// Splits at the first colon, so the file name may hold more: "2.5:a:b.png" is 2.5 seconds and
// "a:b.png". Time 0 is allowed. Repeats are appended in the order given, not sorted by time.
std::string readShot(Options& o, const std::string& v) {
    const auto colon = v.find(':');
    double t = 0;
    if (colon == std::string::npos || !readDouble(v.substr(0, colon), t) || t < 0 || colon + 1 == v.size())
        return quoted(v) + " is not SECONDS:FILE";
    o.screenshots.push_back({t, v.substr(colon + 1)});
    return "";
}

// Splits at the first "=", so "a=b=c" stores "b=c" in slot "a". Neither side may be empty.
std::string readSlot(Options& o, const std::string& v) {
    const auto eq = v.find('=');
    if (eq == std::string::npos || eq == 0 || eq + 1 == v.size()) return quoted(v) + " is not SLOT=VALUE";
    o.slots.push_back({v.substr(0, eq), v.substr(eq + 1)});
    return "";
}

// Built on the first call and kept for the whole run, so pointers from findSpec stay valid. The
// order here is the order of the help.
const std::vector<OptionSpec>& optionTable() {
    static const std::vector<OptionSpec> list = {
        {"--help", nullptr, "show this list and exit", flag(&Options::help)},
        {"--version", nullptr, "print the program's version and exit", flag(&Options::version)},
        {"--window", "WxH", "window size in pixels (default 1136x640)", sizeInto(&Options::window)},
        {"--fullscreen", nullptr, "fill the display", flag(&Options::fullscreen)},
        {"--kiosk", nullptr,
         "child lock: fullscreen, keys and pointer kept, no quit by Escape or the window's close; "
         "an adult quits by holding Ctrl+Alt+Q for 2 s (also kiosk=1 in <data dir>/config.ini)",
         flag(&Options::kiosk)},
        {"--renderer", "auto|software|gpu",
         "how a window draws: auto (the default) takes the graphics card unless OpenGL draws on the "
         "processor (llvmpipe, softpipe, swrast), where the software renderer costs less",
         choiceInto(&Options::renderer, {"auto", "software", "gpu"})},
        {"--debug-log", nullptr, "print debug and info log lines also in a release build",
         flag(&Options::debugLog)},
        {"--headless", nullptr, "no window: dummy video, off-screen drawing, unpaced frames",
         flag(&Options::headless)},
        {"--screen", "WxH", "the simulated screen when headless (default 1136x640; 16 to 16384 a side)",
         sizeInto(&Options::screen)},
        {"--fixed-dt", "S", "every frame advances S seconds (default 1/60 when headless)", readStep},
        {"--seconds", "S", "end the run after S seconds", positiveSeconds(&Options::seconds)},
        {"--frames", "N", "end the run after N frames", readFrames},
        {"--seed", "N", "seed the random generator, for repeatable runs", readSeed},
        {"--render-every-frame", nullptr, "draw every frame, also when headless",
         flag(&Options::renderEveryFrame)},
        {"--marks", nullptr,
         "print \"mark NAME SECONDS\" (monotonic clock) on stderr at the first drawn frames of the first "
         "scene: frame (the first), content (every image page on screen), decoded (every clip too)",
         flag(&Options::marks)},
        {"--script", "FILE", "play timed touches, keys and dumps from FILE", textInto(&Options::script)},
        {"--trace", "FILE", "write events as JSON Lines to FILE", textInto(&Options::trace)},
        {"--screenshot", "T:FILE", "save a PNG of the first frame at or after T seconds (repeatable)",
         readShot},
        {"--check-invariants", nullptr,
         "check the game's rules after every frame; a broken one is logged as an error and ends the run "
         "with exit code 3",
         flag(&Options::checkInvariants)},
        {"--data-dir", "DIR", "keep settings in DIR instead of the user's data folder",
         textInto(&Options::dataDir)},
        {"--lang", "ja|en",
         "language instead of the system's (also lang=ja or lang=en in <data dir>/config.ini)",
         choiceInto(&Options::lang, {"ja", "en"})},
        {"--camera", "none|test|v4l2", "camera backend (default v4l2 in a window, none headless)",
         choiceInto(&Options::camera, {"none", "test", "v4l2"})},
        {"--camera-mode", "on|off",
         "a scene entered with --start-scene starts with the camera view on or off",
         choiceInto(&Options::cameraMode, {"on", "off"})},
        {"--start-scene", "NAME", "load this scene after the launch instead of the first one",
         textInto(&Options::startScene)},
        {"--set", "SLOT=VALUE", "store a saved slot before the first scene (repeatable)", readSlot},
    };
    return list;
}

// Matches the full name with its dashes; abbreviations are not recognised.
const OptionSpec* findSpec(const std::string& name) {
    for (auto& s : optionTable())
        if (name == s.name) return &s;
    return nullptr;
}

} // namespace

// Options are applied as they are met: a repeated one overwrites the earlier value, except those
// that append to a list. After an error, `options` still holds what came before it.
ParsedCommandLine parseCommandLine(const std::vector<std::string>& args) {
    ParsedCommandLine out;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        std::optional<std::string> value;
        // Only words starting with "--" are split, at their first "=", so "--set=a=1" leaves "a=1"
        // for readSlot. "--seconds=" yields a present but empty value, which the handler refuses.
        if (const auto eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = name.substr(eq + 1);
            name.resize(eq);
        }
        const OptionSpec* option = findSpec(name);
        if (!option) {
            out.error = "unknown option " + quoted(args[i]) + " (see --help)";
            return out;
        }
        if (!option->value && value) {
            out.error = name + " takes no value";
            return out;
        }
        if (option->value && !value) {
            if (i + 1 == args.size()) {
                out.error = name + " needs a value " + option->value;
                return out;
            }
            // The next word is taken whatever it looks like, so in "--fixed-dt -1" the -1 reaches
            // readStep and gets its message. Advancing i keeps it from being parsed as an option.
            value = args[++i];
        }
        if (std::string why = option->apply(out.options, value.value_or("")); !why.empty()) {
            out.error = name + ": " + why;
            return out;
        }
    }
    return out;
}

std::string versionLine(const AppIdentity& program) { return program.name + " " + program.version; }

std::string usage(const AppIdentity& program) {
    std::string text = "usage: " + program.name + " [options]\n\noptions:\n";
    for (auto& s : optionTable()) {
        // Help texts start at column 28: "  --seconds S" is 13 characters and gets padded, while "
        // --renderer auto|software|gpu" is 30 and gets two spaces instead, so it never touches its
        // help.
        std::string left = std::string("  ") + s.name + (s.value ? std::string(" ") + s.value : "");
        if (left.size() < 28)
            left.resize(28, ' ');
        else
            left += "  ";
        text += left + s.help + "\n";
    }
    return text;
}

} // namespace engine
