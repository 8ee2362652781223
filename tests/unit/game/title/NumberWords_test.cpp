/*
 * Checks the wording of numbers in English and Japanese, first on picked values, then for doubles
 * over 1000 to 9999.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "game/title/NumberWords.h"

namespace {

TEST(NumberWords, NumbersAreWrittenOutAsPeopleSayThem) {
    struct Case {
        int n;
        const char* en;
        const char* jp;
    };
    // Japanese drops the one before thousand, hundred and ten, so 1111 is 千百十一; zeros inside a
    // number are passed over, as in 2061.
    const Case cases[] = {
        {4712, "four thousand seven hundred twelve", "四千七百十二"},
        {1000, "one thousand", "千"},
        {1111, "one thousand one hundred eleven", "千百十一"},
        {9999, "nine thousand nine hundred ninety-nine", "九千九百九十九"},
        {2061, "two thousand sixty-one", "二千六十一"},
        {3400, "three thousand four hundred", "三千四百"},
        {5090, "five thousand ninety", "五千九十"},
        {42, "forty-two", "四十二"},
        {0, "zero", "〇"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(numberWords(c.n, false), c.en) << c.n;
        EXPECT_EQ(numberWords(c.n, true), c.jp) << c.n;
    }
    // A number of five digits is not put into words but comes back as its digits.
    EXPECT_EQ(numberWords(12345, false), "12345");
}

// Every number the gate may ask reads differently from every other.
TEST(NumberWords, NoTwoNumbersOfTheGateReadAlike) {
    for (bool jp : {false, true}) {
        // One set per language; insert reports false for a text already seen.
        std::set<std::string> seen;
        for (int n = 1000; n <= 9999; ++n)
            EXPECT_TRUE(seen.insert(numberWords(n, jp)).second) << n;
    }
}

} // namespace
