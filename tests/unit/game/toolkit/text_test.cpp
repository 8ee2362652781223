// libGame's number and time texts.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "LogCapture.h"
#include "game/toolkit/FloatText.h"
#include "game/toolkit/libGame.h"

namespace {

struct TextCase {
    int value;
    const char* text;
};

TEST(libGameText, CommaNumGroupsThreesFromTheRight) {
    // The sign stays outside the grouping, so -100 gets no comma after its minus. INT_MIN needs
    // care because its magnitude does not fit an int.
    for (auto [value, text] :
         {TextCase{0, "0"}, TextCase{999, "999"}, TextCase{1000, "1,000"}, TextCase{1234567, "1,234,567"},
          TextCase{-1234567, "-1,234,567"}, TextCase{-100, "-100"}, TextCase{INT_MIN, "-2,147,483,648"}})
        EXPECT_EQ(libGame::CommaNum(value), text) << value;
}

TEST(libGameText, AddZeroNumPadsButNeverShortens) {
    EXPECT_EQ(libGame::AddZeroNum(5, 3), "005");
    EXPECT_EQ(libGame::AddZeroNum(123, 2), "123");
    EXPECT_EQ(libGame::AddZeroNum(0, 2), "00");
    EXPECT_EQ(libGame::AddZeroNum(7, 0), "7");
    // The width counts digits only, so the minus sign comes on top of the three.
    EXPECT_EQ(libGame::AddZeroNum(-5, 3), "-005");
}

// A second is 60 ticks and a tenth is 6, with the remainder dropped: 59 ticks show .9. Ten hours
// and more stay at 9:59:59.9, and negative ticks read as zero.
TEST(libGameText, StrTimeFormatsTicksOfASixtiethSecond) {
    for (auto [ticks, text] :
         {TextCase{0, "0:00:00.0"}, TextCase{59, "0:00:00.9"}, TextCase{3600 + 60 * 5 + 6, "0:01:05.1"},
          TextCase{216000, "1:00:00.0"}, TextCase{2159999, "9:59:59.9"}, TextCase{2160000, "9:59:59.9"},
          TextCase{-60, "0:00:00.0"}})
        EXPECT_EQ(libGame::strTime(ticks), text) << ticks;
}

// strTimeM keeps two digits of minutes, so 101 minutes read as 01. strTimeM1 has one digit and
// holds at its largest text from ten minutes on.
TEST(libGameText, MinuteTimesWrapOrCap) {
    EXPECT_EQ(libGame::strTimeM(3600 * 5 + 60 * 7), "05:07.0");
    EXPECT_EQ(libGame::strTimeM(3600 * 101), "01:00.0"); // the minutes wrap at 100
    EXPECT_EQ(libGame::strTimeM1(3600 * 9 + 60 * 59 + 54), "9:59.9");
    EXPECT_EQ(libGame::strTimeM1(3600 * 3 + 30), "3:00.5");
    EXPECT_EQ(libGame::strTimeM1(36000), "9:59.9");
    EXPECT_EQ(libGame::strTimeM1(3600 * 100), "9:59.9"); // capped, not wrapped round to 0
}

TEST(libGameText, StrNumIntSplitsIntoGroupsOfEightDigits) {
    // Filling with -1 shows which entries the call wrote. Groups are stored lowest first, so the
    // leading 12 comes last; an empty text still writes a 0 in the first entry and leaves the
    // others alone.
    std::vector<int> put(3, -1);
    libGame::strNumInt_set("123456789012345678", put);
    EXPECT_EQ(put, (std::vector<int>{12345678, 34567890, 12}));
    put.assign(3, -1);
    libGame::strNumInt_set("", put);
    EXPECT_EQ(put, (std::vector<int>{0, -1, -1}));
    put.assign(3, -1);
    libGame::strNumInt_set("00000042", put);
    EXPECT_EQ(put, (std::vector<int>{42, -1, -1}));
}

TEST(libGameText, StrNumIntRefusesWhatDoesNotFit) {
    LogCapture logs;
    std::vector<int> one(1, -1);
    // The low eight digits are kept and the leading 1 is dropped; the vector does not grow.
    libGame::strNumInt_set("123456789", one); // two groups, room for one
    EXPECT_EQ(one, (std::vector<int>{23456789}));
    // A character that is no digit makes the result 0, replacing the value left by the previous
    // call.
    libGame::strNumInt_set("12a4", one);
    EXPECT_EQ(one, (std::vector<int>{0}));
}

TEST(libGameText, FloatsReadAsTheShortestExactDecimal) {
    EXPECT_EQ(floatText(1.5f), "1.5");
    EXPECT_EQ(floatText(60.0f), "60");
    EXPECT_EQ(floatText(0.1f), "0.1");
    // Seven digits are enough here to read back the same float; printing more would only expose
    // its binary rounding.
    EXPECT_EQ(floatText(640.0f / 1080.0f), "0.5925926");
    EXPECT_EQ(floatText(-88.0f), "-88");
    EXPECT_EQ(libGame::logs_cp(CPoint(1.5f, -2)), "[1.5 , -2]");
}

} // namespace
