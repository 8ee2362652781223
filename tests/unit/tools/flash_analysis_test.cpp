// The flash analysis on clips made here, whose answer is known: what WCAG 2.3.1 calls
// a flash must be found at its rate, and what it does not must pass.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "FlashAnalysis.h"

namespace {

struct Rgb {
    std::uint8_t r, g, b;
};
constexpr Rgb kBlack{0, 0, 0}, kWhite{255, 255, 255}, kRed{255, 0, 0}, kGrey{128, 128, 128};

constexpr int kW = 160, kH = 100, kField = 80; // a quarter of the field: 40 x 40 pixels

// A clip of `seconds` at 60 frames a second: every pixel the colour `paint` gives for
// its place and the time.
flashes::Result analyse(double seconds, const std::function<Rgb(int x, int y, double t)>& paint) {
    flashes::Analysis analysis({60, kField, 0.1});
    flashes::Frame frame{kW, kH, std::vector<std::uint8_t>(kW * kH * 3)};
    for (int i = 0; i < int(seconds * 60); ++i) {
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                const Rgb c = paint(x, y, i / 60.0);
                std::uint8_t* p = &frame.rgb[(y * kW + x) * 3];
                p[0] = c.r, p[1] = c.g, p[2] = c.b;
            }
        EXPECT_TRUE(analysis.add(frame));
    }
    return analysis.result();
}

// A square of `side` pixels at (20, 20) switching between two colours `hz` times a
// second (one flash a cycle) on `ground`.
std::function<Rgb(int, int, double)> blinking(int side, double hz, Rgb on, Rgb off, Rgb ground = kBlack) {
    return [=](int x, int y, double t) {
        if (x < 20 || y < 20 || x >= 20 + side || y >= 20 + side) return ground;
        return std::fmod(t * hz, 1.0) < 0.5 ? on : off;
    };
}

Rgb grey(int v) { return {std::uint8_t(v), std::uint8_t(v), std::uint8_t(v)}; }

struct Case {
    const char* what;
    std::function<Rgb(int, int, double)> paint;
    double general, red; // flashes in the worst second
};

TEST(FlashAnalysis, FindsFlashesAtTheirRateAndOnlyWhereTheRulesSeeThem) {
    const Case cases[] = {
        {"black and white over a whole field, 4 a second", blinking(80, 4, kWhite, kBlack), 4, 0},
        {"the same, 3 a second: at the limit", blinking(80, 3, kWhite, kBlack), 3, 0},
        {"the same, 2 a second", blinking(80, 2, kWhite, kBlack), 2, 0},
        {"a quarter of a field, 5 a second", blinking(40, 5, kWhite, kBlack), 5, 0},
        {"less than a quarter, 10 a second", blinking(38, 10, kWhite, kBlack), 0, 0},
        {"saturated red and black, 5 a second", blinking(60, 5, kRed, kBlack), 5, 5},
        {"a faint change: grey 128 and 118", blinking(80, 5, kGrey, grey(118)), 0, 0},
        {"bright only: the darker state above 0.8", blinking(80, 5, kWhite, grey(235)), 0, 0},
        {"a slow fade over a second and back is a flash, not ten",
         [](int, int, double t) { return grey(int(255 * (0.5 + 0.5 * std::cos(2 * 3.14159265 * t)))); }, 1,
         0},
        {"a picture that stays", [](int x, int, double) { return x < 80 ? kWhite : kBlack; }, 0, 0},
        // Sixteen dots blinking 4 times a second in turn: together more than a quarter
        // of a field, but never more than 7 of them changing within 0.1 s.
        {"small dots blinking in turn",
         [](int x, int y, double t) {
             const int i = (x - 10) / 18, j = (y - 10) / 18, dx = (x - 10) % 18, dy = (y - 10) % 18;
             if (x < 10 || y < 10 || i >= 4 || j >= 4 || dx >= 14 || dy >= 14) return kBlack;
             return std::fmod(t * 4 + (i * 4 + j) / 16.0, 1.0) < 0.5 ? kWhite : kBlack;
         },
         0, 0},
        {"the same dots blinking together",
         [](int x, int y, double t) {
             const int i = (x - 10) / 18, j = (y - 10) / 18, dx = (x - 10) % 18, dy = (y - 10) % 18;
             if (x < 10 || y < 10 || i >= 4 || j >= 4 || dx >= 14 || dy >= 14) return kBlack;
             return std::fmod(t * 4, 1.0) < 0.5 ? kWhite : kBlack;
         },
         4, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const flashes::Result r = analyse(2.5, c.paint);
        EXPECT_EQ(r.general.flashesPerSecond, c.general);
        EXPECT_EQ(r.red.flashesPerSecond, c.red);
        EXPECT_EQ(r.passes(), c.general <= 3 && c.red <= 3);
    }
}

TEST(FlashAnalysis, AnOddTransitionCountsHalfAndTheWorstSecondIsPlaced) {
    // White, then seven changes within 0.86 s, the last at 1.0 s: three and a half flashes.
    const flashes::Result r = analyse(2, [](int x, int y, double t) {
        const bool inside = x >= 70 && y >= 10 && x < 150 && y < 90;
        return inside && t < 1.0 && int(t * 7) % 2 == 0 ? kWhite : kBlack;
    });
    EXPECT_EQ(r.general.flashesPerSecond, 3.5);
    EXPECT_FALSE(r.passes());
    EXPECT_NEAR(r.general.at, 1.0, 0.02);
    // The field named holds a quarter of the flashing square.
    const int overlap = std::max(0, std::min(r.general.x + kField, 150) - std::max(r.general.x, 70)) *
                        std::max(0, std::min(r.general.y + kField, 90) - std::max(r.general.y, 10));
    EXPECT_GE(overlap, kField * kField / 4);
}

TEST(FlashAnalysis, RefusesAFrameOfAnotherSize) {
    flashes::Analysis analysis({60, kField, 0.1});
    EXPECT_TRUE(analysis.add({kW, kH, std::vector<std::uint8_t>(kW * kH * 3)}));
    EXPECT_FALSE(analysis.add({kW, kH + 1, std::vector<std::uint8_t>(kW * (kH + 1) * 3)}));
    EXPECT_FALSE(analysis.add({kW, kH, std::vector<std::uint8_t>(5)}));
}

} // namespace
