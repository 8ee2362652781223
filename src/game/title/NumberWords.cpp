/*
 * Builds the words from the highest place down and leaves out places that are zero. Both helpers
 * index their tables straight from n, so they rely on numberWords() letting only 0 to 9999
 * through.
 */
#include "game/title/NumberWords.h"

namespace {

std::string english(int n) {
    static const char* const small[] = {"zero",    "one",     "two",       "three",    "four",
                                        "five",    "six",     "seven",     "eight",    "nine",
                                        "ten",     "eleven",  "twelve",    "thirteen", "fourteen",
                                        "fifteen", "sixteen", "seventeen", "eighteen", "nineteen"};
    // The first two entries only fill the places: a rest below 20 is taken from small, so the
    // index here starts at 2.
    static const char* const tens[] = {"",      "",      "twenty",  "thirty", "forty",
                                       "fifty", "sixty", "seventy", "eighty", "ninety"};
    if (n == 0) return small[0];
    std::string out;
    const auto add = [&out](const std::string& word) { out += (out.empty() ? "" : " ") + word; };
    // 3045 gives "three thousand"; 3045 % 1000 is 45, so no hundred is added, and the rest of 45
    // gives "forty-five".
    if (n >= 1000) add(std::string(small[n / 1000]) + " thousand");
    if (n % 1000 >= 100) add(std::string(small[n % 1000 / 100]) + " hundred");
    const int rest = n % 100;
    if (rest >= 20)
        add(std::string(tens[rest / 10]) + (rest % 10 ? std::string("-") + small[rest % 10] : ""));
    else if (rest > 0)
        add(small[rest]);
    return out;
}

std::string japanese(int n) {
    static const char* const digits[] = {"〇", "一", "二", "三", "四", "五", "六", "七", "八", "九"};
    static const char* const places[] = {"千", "百", "十", ""};
    // Needed on its own, since the loop skips zero digits and would return nothing.
    if (n == 0) return digits[0];
    std::string out;
    for (int i = 0, scale = 1000; i < 4; ++i, scale /= 10) {
        // 1203 yields the digits 1, 2, 0 and 3, written 千, 二百, nothing and 三: "千二百三".
        const int d = n / scale % 10;
        if (d == 0) continue;
        // One thousand, hundred or ten is written without the one.
        if (d > 1 || scale == 1) out += digits[d];
        out += places[i];
    }
    return out;
}

} // namespace

std::string numberWords(int n, bool jp) {
    if (n < 0 || n > 9999) return std::to_string(n);
    return jp ? japanese(n) : english(n);
}
