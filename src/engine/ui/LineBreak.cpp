#include "engine/ui/LineBreak.h"

#include <cstdint>

namespace engine::ui {
namespace {

constexpr char32_t kMark = 0x200B;

struct Glyph {
    char32_t cp;
    std::size_t at, size; // bytes in the text
};

// UTF-8 into code points; a broken byte stands for itself.
std::vector<Glyph> decode(const std::string& s) {
    std::vector<Glyph> out;
    for (std::size_t i = 0; i < s.size();) {
        const auto b = std::uint8_t(s[i]);
        const std::size_t n = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 1;
        if (n == 1 || i + n > s.size()) {
            out.push_back({b, i, 1});
            ++i;
            continue;
        }
        char32_t cp = b & (0x7F >> n);
        for (std::size_t k = 1; k < n; ++k)
            cp = (cp << 6) | (std::uint8_t(s[i + k]) & 0x3F);
        out.push_back({cp, i, n});
        i += n;
    }
    return out;
}

bool katakana(char32_t c) { return (c >= 0x30A0 && c <= 0x30FF) || (c >= 0xFF66 && c <= 0xFF9F); }
bool wordLetter(char32_t c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '\'' ||
           (c >= 0xC0 && c < 0x2000) || (c >= 0xFF10 && c <= 0xFF5A);
}
// Scripts that break between characters.
bool spaceless(char32_t c) {
    return (c >= 0x3000 && c <= 0x30FF) || (c >= 0x3400 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF);
}
bool noLineStart(char32_t c) {
    static const std::u32string marks =
        U"、。，．・：；？！ー）」』】〕〉》ぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮヵヶ!?.,)";
    return marks.find(c) != std::u32string::npos;
}
bool noLineEnd(char32_t c) {
    static const std::u32string marks = U"（「『【〔〈《(";
    return marks.find(c) != std::u32string::npos;
}

// Whether a line may break between a and b, by the characters alone.
bool breaksBetween(char32_t a, char32_t b) {
    if (!spaceless(a) && !spaceless(b)) return false;
    if (katakana(a) && katakana(b)) return false;
    if (wordLetter(a) && wordLetter(b)) return false;
    return !noLineStart(b) && !noLineEnd(a);
}

class Breaker {
public:
    Breaker(const std::string& text, int width, const MeasureText& measure)
        : text_(text), g_(decode(text)), width_(width), measure_(measure) {
        for (const Glyph& x : g_)
            marked_ = marked_ || x.cp == kMark;
    }

    std::vector<std::string> run() {
        std::size_t start = 0;
        while (start < g_.size()) {
            const std::size_t end = lineEnd(start);
            lines_.push_back(piece(start, end));
            start = end;
            if (start < g_.size() && g_[start].cp == '\n') ++start;
            while (start < g_.size() && (g_[start].cp == ' ' || g_[start].cp == kMark))
                ++start;
        }
        if (!text_.empty() && text_.back() == '\n') lines_.emplace_back();
        return lines_;
    }

private:
    // A break is allowed before glyph i (0 < i < size).
    bool breakBefore(std::size_t i) const {
        const char32_t a = g_[i - 1].cp, b = g_[i].cp;
        if (b == '\n' || b == kMark || a == kMark) return true;
        if (a == ' ' && b != ' ') return true;
        return !marked_ && breaksBetween(a, b);
    }

    // The glyphs from start up to the line's end (exclusive).
    std::size_t lineEnd(std::size_t start) const {
        if (g_[start].cp == '\n') return start; // an empty line
        std::size_t best = 0;                   // the last break that fits
        for (std::size_t i = start + 1; i <= g_.size(); ++i) {
            const bool hard = i < g_.size() && g_[i].cp == '\n';
            if (i < g_.size() && !hard && !breakBefore(i)) continue;
            if (!fits(start, i)) break;
            best = i;
            if (hard) return i;
        }
        if (best > start) return best;
        // Nothing fits whole: as many glyphs as fit, at least one.
        std::size_t end = start + 1;
        while (end < g_.size() && g_[end].cp != '\n' && fits(start, end + 1))
            ++end;
        return end;
    }

    bool fits(std::size_t from, std::size_t to) const { return measure_(piece(from, to)) <= width_; }

    // The text of glyphs [from, to) without marks and without spaces at its end.
    std::string piece(std::size_t from, std::size_t to) const {
        while (to > from && (g_[to - 1].cp == ' ' || g_[to - 1].cp == kMark))
            --to;
        std::string out;
        for (std::size_t i = from; i < to; ++i)
            if (g_[i].cp != kMark) out.append(text_, g_[i].at, g_[i].size);
        return out;
    }

    const std::string& text_;
    std::vector<Glyph> g_;
    int width_;
    const MeasureText& measure_;
    bool marked_ = false;
    std::vector<std::string> lines_;
};

} // namespace

std::vector<std::string> breakLines(const std::string& text, int width, const MeasureText& measure) {
    return Breaker(text, width, measure).run();
}

} // namespace engine::ui
