/*
 * Turns the text of an input script into commands sorted by time. loadScript() reads the file,
 * parseScript() walks its lines, and parseScriptLine() splits one into Words and lets
 * readCommand() act on the verb. Words keeps the first problem and answers later reads with empty
 * values, so most steps read on without checking, and the line is judged once at its end. One bad
 * line refuses the whole script: the result then holds a message with file and line number, and no
 * commands.
 */
#include "engine/app/Script.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <sstream>

#include <SDL.h>

#include "engine/core/FileRead.h"

namespace engine {
namespace {

// How long a tap or a key press lasts when the line gives no `hold`.
constexpr double kTapSeconds = 0.1;
constexpr int kMaxFinger = 19;
// A script is a few pages written by hand or by a tool (the file's bound is the
// reader's, for scripts).
constexpr std::size_t kMaxLineChars = 4096;
// As an array its sizeof also counts the closing zero, so the mark is sizeof - 1 = 3 bytes long.
constexpr char kByteOrderMark[] = "\xEF\xBB\xBF";

using Kind = ScriptCommand::Kind;

// The whole of `s` must be one finite number: "1.5" passes, "1.5s" leaves `end` on the 's',
// "1e999" sets errno and "inf" fails isfinite(). errno is cleared first because strtod never sets
// it to zero itself. `out` may be changed even when the answer is false.
bool readNumber(const std::string& s, double& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    errno = 0;
    out = std::strtod(s.c_str(), &end);
    return errno == 0 && *end == '\0' && std::isfinite(out);
}

// Reads the words of one line front to back, stopping at the first problem.
class Words {
public:
    // Without a '#', find() gives npos and substr() keeps the whole line. A '#' inside a word cuts
    // too: `dump a#b` has the label "a". Splitting at white space also drops the '\r' of a Windows
    // line end.
    explicit Words(const std::string& line) {
        std::istringstream in(line.substr(0, line.find('#')));
        for (std::string w; in >> w;)
            words_.push_back(w);
    }
    bool empty() const { return words_.empty(); }
    bool done() const { return next_ == words_.size(); }
    const std::string& error() const { return error_; }
    bool failed() const { return !error_.empty(); }

    // Takes the next word; at the end of the line it records "missing ..." instead. After a
    // failure nothing more is consumed, so the first message stands.
    std::string word(const char* what) {
        if (failed()) return "";
        if (done()) {
            error_ = std::string("missing ") + what;
            return "";
        }
        return words_[next_++];
    }
    // Looks without consuming, so a caller that finds its word must still take it with word().
    bool peekIs(const char* w) const { return !done() && words_[next_] == w; }

    // `minIncluded` decides whether `min` itself passes: `at 0` is accepted, `hold 0` is not. A
    // number out of range is still returned, so the caller must look at failed() before relying on
    // it.
    double number(const char* what, double min, bool minIncluded) {
        const std::string w = word(what);
        double v = 0;
        if (failed()) return 0;
        if (!readNumber(w, v) || v < min || (!minIncluded && v == min))
            error_ = std::string(what) + " '" + w + "' is not a " + (minIncluded ? "" : "positive ") +
                     "number" + (minIncluded && min == 0 ? " of at least 0" : "");
        return v;
    }

    int finger() {
        const double f = number("finger", 0, true);
        // 3 passes; 2.5 and 20 are refused. The check comes before the cast, as converting a
        // double beyond int's range is undefined; a failure returns 0 without casting.
        if (!failed() && (f != std::floor(f) || f > kMaxFinger))
            error_ = "finger must be a whole number from 0 to " + std::to_string(kMaxFinger);
        return failed() ? 0 : int(f);
    }

    // One word or two: `@Play` names an object, `10 20` is in Design space and `10px 20px` in
    // Screen space. On failure the point may be partly filled.
    ScriptPoint point() {
        ScriptPoint p;
        const std::string first = word("position");
        if (failed()) return p;
        // Words come from `>>` and are never empty, so there is a first character to look at.
        if (first[0] == '@') {
            if (first.size() == 1) error_ = "'@' needs an object name";
            p.space = ScriptPoint::Space::Object;
            p.name = first.substr(1);
            return p;
        }
        const std::string second = word("y of the position");
        if (failed()) return p;
        const bool px1 = isPixels(first), px2 = isPixels(second);
        if (px1 != px2) {
            error_ = "write both coordinates in px or neither ('" + first + " " + second + "')";
            return p;
        }
        double x = 0, y = 0;
        if (!readNumber(strip(first, px1), x) || !readNumber(strip(second, px2), y)) {
            error_ = "'" + first + " " + second + "' is not a position";
            return p;
        }
        // A double can hold 1e39 but a float ends near 3.4e38, and converting a value beyond that
        // is undefined.
        if (std::fabs(x) > FLT_MAX || std::fabs(y) > FLT_MAX) {
            error_ = "'" + first + " " + second + "' is beyond the range of a position";
            return p;
        }
        p.space = px1 ? ScriptPoint::Space::Screen : ScriptPoint::Space::Design;
        p.xy = {float(x), float(y)};
        return p;
    }

    void fail(std::string message) {
        if (!failed()) error_ = std::move(message);
    }

private:
    // "px" alone has no number before it and does not count as pixels; readNumber() then refuses
    // it.
    static bool isPixels(const std::string& w) {
        return w.size() > 2 && w.compare(w.size() - 2, 2, "px") == 0;
    }
    static std::string strip(const std::string& w, bool px) { return px ? w.substr(0, w.size() - 2) : w; }

    std::vector<std::string> words_;
    // Index of the next unread word; it never passes words_.size(), which done() relies on.
    std::size_t next_ = 0;
    // Empty means no failure so far, so every message set here must have text.
    std::string error_;
};

ScriptCommand make(Kind kind, double at) {
    ScriptCommand c;
    c.kind = kind;
    c.at = at;
    return c;
}

// When a press made at `at` is let go, `seconds` later; each is finite, but their sum
// can pass the largest time, and a release at infinity would never come.
double releaseAt(Words& w, double at, double seconds) {
    const double end = at + seconds;
    if (!w.failed() && !std::isfinite(end)) w.fail("the release comes after the largest time");
    return end;
}

// A press of finger 0 at `p` that lifts `seconds` later.
void press(Words& w, std::vector<ScriptCommand>& out, double at, const ScriptPoint& p, double seconds) {
    const double end = releaseAt(w, at, seconds);
    ScriptCommand down = make(Kind::Down, at);
    down.point = p;
    out.push_back(down);
    out.push_back(make(Kind::Up, end));
}

// SDL's own spelling of a key name written in any case; empty for no key. Both
// look-ups read SDL's fixed tables, so they work before SDL starts.
std::string keyName(const std::string& written) {
    const SDL_Keycode code = SDL_GetKeyFromName(written.c_str());
    return code == SDLK_UNKNOWN ? std::string() : std::string(SDL_GetKeyName(code));
}

// The keys of a chord written `Ctrl+Alt+Q`: Ctrl, Alt and Shift stand for their left
// keys. A name that is a key itself ("Keypad +") is one key. Empty when a part is no key.
std::vector<std::string> chordKeys(const std::string& written) {
    // The whole text is tried first, so that the '+' of a name like "Keypad +" does not split it.
    // The short modifier names count only below, in a text that has a '+'.
    if (std::string one = keyName(written); !one.empty() || written.find('+') == std::string::npos)
        return one.empty() ? std::vector<std::string>{} : std::vector<std::string>{one};
    static const std::pair<const char*, const char*> modifiers[] = {
        {"ctrl", "Left Ctrl"}, {"alt", "Left Alt"}, {"shift", "Left Shift"}};
    std::vector<std::string> keys;
    std::size_t from = 0;
    // "Ctrl+Q" gives "Ctrl" (from 0, plus 4), then "Q" (from 5, plus 6), and from = 7 ends the
    // loop. The `<=` lets a trailing '+' yield one more, empty part, so "Ctrl+" is refused rather
    // than read as Ctrl.
    while (from <= written.size()) {
        const std::size_t plus = std::min(written.find('+', from), written.size());
        std::string part = written.substr(from, plus - from), lower = part;
        // tolower() is undefined for negative values, which bytes above 127 can be where char is
        // signed.
        for (char& ch : lower)
            ch = char(std::tolower(static_cast<unsigned char>(ch)));
        for (auto& [alias, name] : modifiers)
            if (lower == alias) part = name;
        const std::string name = keyName(part);
        if (name.empty()) return {};
        keys.push_back(name);
        from = plus + 1;
    }
    return keys;
}

// May append commands whose arguments did not read; parseScriptLine() must clear them when `w`
// failed.
void readCommand(Words& w, double at, std::vector<ScriptCommand>& out) {
    const std::string verb = w.word("command");
    if (w.failed()) return;
    if (verb == "down" || verb == "move") {
        ScriptCommand c = make(verb == "down" ? Kind::Down : Kind::Move, at);
        c.finger = w.finger();
        c.point = w.point();
        out.push_back(c);
    } else if (verb == "up") {
        ScriptCommand c = make(Kind::Up, at);
        c.finger = w.finger();
        out.push_back(c);
    } else if (verb == "tap") {
        const ScriptPoint p = w.point();
        // `at 1 tap 10 20` lifts at 1.1, and with `hold 2` at the end it lifts at 3.
        double seconds = kTapSeconds;
        if (w.peekIs("hold")) {
            w.word("hold");
            seconds = w.number("hold time", 0, false);
        }
        press(w, out, at, p, seconds);
    } else if (verb == "hold") {
        // Read in its own statement, because the order in which a call's arguments are evaluated
        // is not fixed and the position stands before the time.
        const ScriptPoint p = w.point();
        press(w, out, at, p, w.number("hold time", 0, false));
    } else if (verb == "back" || verb == "pause" || verb == "resume") {
        out.push_back(make(verb == "back" ? Kind::Back : verb == "pause" ? Kind::Pause : Kind::Resume, at));
    } else if (verb == "dump" || verb == "screenshot" || verb == "scene") {
        const Kind kind = verb == "dump" ? Kind::Dump : verb == "screenshot" ? Kind::Screenshot : Kind::Scene;
        ScriptCommand c = make(kind, at);
        // A single word: a label, file or scene name with a space in it leaves a rest that is
        // refused as unexpected.
        c.text = w.word(verb == "dump"         ? "dump label"
                        : verb == "screenshot" ? "screenshot file"
                                               : "scene name");
        out.push_back(c);
    } else if (verb == "dialog") {
        ScriptCommand c = make(Kind::Dialog, at);
        c.text = w.word("dialog answer");
        if (!w.failed() && c.text != "yes" && c.text != "no")
            w.fail("a dialog is answered 'yes' or 'no', not '" + c.text + "'");
        out.push_back(c);
    } else if (verb == "key") {
        // SDL names some keys with several words ("Keypad 4", "Left Shift").
        std::string written = w.word("key name");
        // Joins words up to `hold` or the end of the line: `key Keypad 4 hold 2` looks up "Keypad
        // 4".
        while (!w.failed() && !w.done() && !w.peekIs("hold"))
            written += " " + w.word("key name");
        double seconds = kTapSeconds;
        if (w.peekIs("hold")) {
            w.word("hold");
            seconds = w.number("hold time", 0, false);
        }
        const double end = releaseAt(w, at, seconds);
        if (w.failed()) return;
        const std::vector<std::string> keys = chordKeys(written);
        if (keys.empty()) return w.fail("'" + written + "' is not a key name");
        // A chord's keys go down in the order written and up together.
        for (const std::string& k : keys) {
            ScriptCommand down = make(Kind::KeyDown, at);
            down.text = k;
            out.push_back(down);
        }
        for (const std::string& k : keys) {
            ScriptCommand up = make(Kind::KeyUp, end);
            up.text = k;
            out.push_back(up);
        }
    } else {
        w.fail("unknown command '" + verb + "'");
    }
}

} // namespace

// A blank line, or one with only a comment, gives neither commands nor an error. On an error the
// commands are empty.
ParsedLine parseScriptLine(const std::string& line) {
    ParsedLine out;
    Words w(line);
    if (w.empty()) return out;
    if (w.word("at") != "at") {
        out.error = "a command starts with 'at SECONDS'";
        return out;
    }
    const double at = w.number("time", 0, true);
    // A time that did not read needs no check here: readCommand() gets no verb from failed Words
    // and returns at once.
    readCommand(w, at, out.commands);
    // Words left over are an error, so `at 1 back now` is refused for its 'now' instead of running
    // as `back`.
    if (!w.failed() && !w.done()) w.fail("unexpected '" + w.word("") + "' at the end");
    if (w.failed()) {
        out.error = w.error();
        out.commands.clear();
    }
    return out;
}

ParsedScript parseScript(const std::string& text, const std::string& fileName) {
    ParsedScript out;
    // Editors on some systems start a UTF-8 file with a byte-order mark.
    const bool marked = text.rfind(kByteOrderMark, 0) == 0;
    std::istringstream in(marked ? text.substr(sizeof kByteOrderMark - 1) : text);
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        // Blank and comment lines count too, so the number matches what an editor shows.
        ++number;
        if (line.size() > kMaxLineChars) {
            out.error = fileName + ":" + std::to_string(number) + ": longer than " +
                        std::to_string(kMaxLineChars) + " characters";
            out.commands.clear();
            return out;
        }
        ParsedLine parsed = parseScriptLine(line);
        if (!parsed.error.empty()) {
            out.error = fileName + ":" + std::to_string(number) + ": " + parsed.error;
            out.commands.clear();
            return out;
        }
        for (auto& c : parsed.commands) {
            c.line = number;
            out.commands.push_back(c);
        }
    }
    // Sorting is needed even for lines written in order, since a release lies later than its
    // press: a tap at 1 and `back` at 1.05 become down 1, back 1.05, up 1.1. It must be stable, so
    // that commands of equal time, such as a chord's keys, stay as written.
    std::stable_sort(out.commands.begin(), out.commands.end(),
                     [](const ScriptCommand& a, const ScriptCommand& b) { return a.at < b.at; });
    return out;
}

// A file that cannot be read is reported through `error`, like a bad line, so callers have one
// place to look.
ParsedScript loadScript(const std::string& path) {
    const file::Read in = file::read(path, file::Kind::script);
    if (!in.ok()) {
        ParsedScript out;
        out.error = path + ": " + in.why() + ", not a script";
        return out;
    }
    return parseScript(in.bytes, path);
}

} // namespace engine
