// libGame: number and time texts.
#include <cstdio>
#include <cstdlib>

#include "engine/core/Log.h"
#include "game/toolkit/FloatText.h"
#include "game/toolkit/libGame.h"

namespace {
// The digits of |num| and whether a minus sign belongs in front.
std::string magnitudeDigits(int num, bool& negative) {
    negative = num < 0;
    // Widened before the absolute value is taken, because INT_MIN has the magnitude 2147483648,
    // which an int cannot hold.
    return std::to_string(std::llabs(static_cast<long long>(num)));
}

std::string twoDigits(int v) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d", v);
    return buf;
}

// ":ss.t" of a time in ticks of 1/60 s.
std::string secondsAndTenths(int t) {
    char buf[32];
    // Six ticks make a tenth and the remainder is at most 59, so the tenth stays one digit: t =
    // 3750 gives 62 % 60 = 2 and 30 / 6 = 5, ":02.5".
    std::snprintf(buf, sizeof buf, ":%02d.%d", (t / 60) % 60, (t % 60) / 6);
    return buf;
}
} // namespace

std::string libGame::logs_cp(const CPoint& pos) {
    return std::string("[").append(floatText(pos.x)).append(" , ").append(floatText(pos.y)).append("]");
}

std::string libGame::CommaNum(int num) {
    bool negative = false;
    const std::string digits = magnitudeDigits(num, negative);
    std::string out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // Digits are taken from the right, so a comma goes in front of each finished group of
        // three: 1234567 becomes "1,234,567". The i > 0 test prevents a trailing comma.
        if (i > 0 && i % 3 == 0) out.insert(out.begin(), ',');
        out.insert(out.begin(), digits[digits.size() - 1 - i]);
    }
    return negative ? "-" + out : out;
}

std::string libGame::AddZeroNum(int num, int keta) {
    bool negative = false;
    std::string digits = magnitudeDigits(num, negative);
    // The width counts digits only and the sign comes on top: -5 with keta 3 gives "-005". Longer
    // numbers are not cut. Testing keta > 0 first keeps a negative width from turning into a huge
    // unsigned one.
    if (keta > 0 && digits.size() < static_cast<std::size_t>(keta))
        digits.insert(0, static_cast<std::size_t>(keta) - digits.size(), '0');
    return negative ? "-" + digits : digits;
}

void libGame::strNumInt_set(const std::string& setnum, std::span<int> put) {
    if (put.empty()) return;
    if (setnum.find_first_not_of("0123456789") != std::string::npos) {
        engine::log::error("strNumInt_set: \"" + setnum + "\" is not a string of digits");
        put[0] = 0;
        return;
    }
    // An empty string passes the digit test above and must stop here, since size() - 1 below would
    // wrap round.
    if (setnum.empty()) {
        put[0] = 0;
        return;
    }
    // Eight digits per entry, lowest group first, so each value fits an int: "123456789" makes 8 /
    // 8 + 1 = 2 groups, put[0] = 23456789 and put[1] = 1. When put is too short, the highest
    // groups are dropped.
    const std::size_t groups = (setnum.size() - 1) / 8 + 1;
    if (groups > put.size())
        engine::log::error("strNumInt_set: " + std::to_string(groups) + " groups do not fit in " +
                           std::to_string(put.size()));
    for (std::size_t i = 0; i < groups && i < put.size(); ++i) {
        const std::size_t end = setnum.size() - i * 8;
        const std::size_t begin = end >= 8 ? end - 8 : 0;
        put[i] = std::atoi(setnum.substr(begin, end - begin).c_str());
    }
}

// Times before zero read as zero.
std::string libGame::strTime(int t) {
    if (t < 0) t = 0;
    // 2160000 ticks are ten hours; the cap keeps the hours to one digit.
    if (t >= 2160000) return "9:59:59.9";
    return std::to_string(t / 216000) + ":" + twoDigits((t / 3600) % 60) + secondsAndTenths(t);
}

std::string libGame::strTimeM(int t) {
    if (t < 0) t = 0;
    return twoDigits((t / 3600) % 100) + secondsAndTenths(t);
}

// Capped on the whole minutes, so that 100 minutes and more do not wrap round to
// a small time.
std::string libGame::strTimeM1(int t) {
    if (t < 0) t = 0;
    const int m = t / 3600;
    return m < 10 ? std::to_string(m) + secondsAndTenths(t) : "9:59.9";
}
