/*
 * Turns the bytes of a small settings file into a struct, along with the reason to show when a
 * lock it may ask for stays off. The bytes are first brought to UTF-8, then cut into lines, and
 * each line loses its comment before key and value are compared in lower case. A failure to read
 * or decode gives the defaults plus a reason, while a bad line costs only itself. Among valid
 * lines for the same key, the last one wins.
 */
#include "engine/app/ParentsConfig.h"

#include <algorithm>
#include <cctype>

#include "engine/core/FileRead.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

std::string trimmed(const std::string& s) {
    const auto b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return "";
    return s.substr(b, s.find_last_not_of(" \t\r") - b + 1);
}

std::string lower(std::string s) {
    // The parameter is unsigned because tolower is undefined for negative values, which bytes
    // above 7F would be where char is signed.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

// The size of the code point picks the length, and each trailing byte carries six bits: U+00E9
// becomes C3 A9.
void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

// UTF-16 after its byte-order mark, as UTF-8; a lone surrogate becomes U+FFFD.
std::string fromUtf16(const std::string& bytes, bool bigEndian) {
    std::string out;
    auto unit = [&](std::size_t at) {
        const auto a = static_cast<unsigned char>(bytes[at]), b = static_cast<unsigned char>(bytes[at + 1]);
        return char32_t(bigEndian ? a << 8 | b : b << 8 | a);
    };
    // Starts behind the two bytes of the mark; an odd byte left at the end is dropped.
    for (std::size_t at = 2; at + 1 < bytes.size(); at += 2) {
        char32_t c = unit(at);
        if (c >= 0xD800 && c < 0xDC00 && at + 3 < bytes.size() && unit(at + 2) >= 0xDC00 &&
            unit(at + 2) < 0xE000) {
            // In hex, the pair D83D DE00 gives 10000 + (3D << 10) + 200 = 1F600; the low half is
            // then stepped over.
            c = 0x10000 + ((c - 0xD800) << 10) + (unit(at + 2) - 0xDC00);
            at += 2;
        } else if (c >= 0xD800 && c < 0xE000) {
            c = 0xFFFD;
        }
        appendUtf8(out, c);
    }
    return out;
}

// The text of the file as UTF-8, or why it is not text we read.
bool asUtf8(const std::string& bytes, std::string& text, std::string& why) {
    if (bytes.compare(0, 3, "\xEF\xBB\xBF") == 0) {
        text = bytes.substr(3);
    } else if (bytes.compare(0, 2, "\xFF\xFE") == 0 || bytes.compare(0, 2, "\xFE\xFF") == 0) {
        text = fromUtf16(bytes, bytes[0] == '\xFE');
    } else {
        text = bytes;
    }
    // Checked only after decoding, since marked UTF-16 holds a zero byte for every ASCII letter
    // until then.
    if (text.find('\0') != std::string::npos) {
        why = "is not plain text (UTF-16 without its byte-order mark?); save it as UTF-8";
        return false;
    }
    return true;
}

} // namespace

ParentsConfig parseParentsConfig(const std::string& bytes, const std::string& file) {
    ParentsConfig config;
    std::string text, why;
    if (!asUtf8(bytes, text, why)) {
        log::warning(file + " " + why + "; it is ignored and the child lock stays off");
        config.lockRefused = file + " " + why;
        return config;
    }
    std::size_t at = 0;
    for (int number = 1; at < text.size(); ++number) {
        std::size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        std::string line = trimmed(text.substr(at, end - at));
        at = end + 1;
        line = trimmed(line.substr(0, line.find('#')));
        if (line.empty()) continue;
        const auto eq = line.find('=');
        // Without an equals sign the whole line is the key and the value is empty, so a bare
        // "kiosk" counts as a line not understood.
        const std::string key = lower(trimmed(line.substr(0, eq))),
                          value = eq == std::string::npos ? "" : lower(trimmed(line.substr(eq + 1)));
        if (key == "kiosk" && (value == "1" || value == "0")) {
            config.kiosk = value == "1";
            continue;
        }
        if (key == "lang" && (value == "ja" || value == "en")) {
            config.lang = value;
            continue;
        }
        const std::string where = file + ":" + std::to_string(number) + ": '" + line + "'";
        log::warning(where +
                     " is not understood (kiosk=1, kiosk=0, lang=ja or lang=en); the line is ignored");
        // After an earlier kiosk=1 the lock stays on despite the bad line, so there is no refusal
        // to explain.
        if (key == "kiosk" && !config.kiosk)
            config.lockRefused = where + " is not understood (kiosk=1 locks)";
    }
    if (config.kiosk) config.lockRefused.clear(); // a later line asked plainly
    return config;
}

ParentsConfig readParentsConfig(const std::string& file) {
    const file::Read in = file::read(file, file::Kind::config);
    if (in.ok()) return parseParentsConfig(in.bytes, file);
    ParentsConfig config;
    if (in.status == file::Status::absent) return config;
    log::warning(file + " is not read (" + in.why() + "); the child lock stays off");
    config.lockRefused = file + " cannot be read (" + in.why() + ")";
    return config;
}

} // namespace engine
