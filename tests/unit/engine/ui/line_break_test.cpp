/*
 * Checks where breakLines ends its lines, first on short texts with their expected lines, then on
 * one long message over a range of widths. Both go through broken, which hands breakLines a
 * measure that counts characters, so a width here is a number of characters and no font is needed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/LineBreak.h"

namespace engine::ui {
namespace {

using Lines = std::vector<std::string>;

// Every character one unit wide.
int characters(const std::string& s) {
    // Counts the bytes that do not continue a UTF-8 character (10xxxxxx): あ is E3 81 82 and adds
    // one.
    int n = 0;
    for (unsigned char c : s)
        n += (c & 0xC0) != 0x80;
    return n;
}

Lines broken(const std::string& text, int width) { return breakLines(text, width, characters); }

TEST(LineBreak, LinesEndAtTheLastPlaceThatFits) {
    struct Case {
        const char* what;
        std::string text;
        int width;
        Lines lines;
    };
    // For the closing mark, あいう would fit in 3, but the next line would then start with 。, so う
    // moves down with it.
    const Case cases[] = {
        {"spaces, dropped at the ends", "the camera could not", 11, {"the camera", "could not"}},
        {"a newline always", "a\nb c", 9, {"a", "b c"}},
        {"an empty line kept", "a\n\nb", 9, {"a", "", "b"}},
        {"Japanese between its characters", "あいうえお", 3, {"あいう", "えお"}},
        {"never inside katakana", "のアクセスを", 4, {"の", "アクセス", "を"}},
        {"no line starts with a closing mark", "あいう。え", 3, {"あい", "う。え"}},
        {"no line ends with an opening mark", "あい「う」", 3, {"あい", "「う」"}},
        {"a Latin word inside Japanese stays whole", "ねPimoroの", 6, {"ね", "Pimoro", "の"}},
        {"marks are the only breaks where there are any",
         "カメラを\u200b利用したい",
         7,
         {"カメラを", "利用したい"}},
        {"marks are not drawn", "かめら\u200bを", 9, {"かめらを"}},
        {"a word wider than a line is cut", "elevator", 3, {"ele", "vat", "or"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(broken(c.text, c.width), c.lines) << c.what;
}

// The message that used to break inside アクセス.
TEST(LineBreak, TheCameraMessageBreaksOnlyBetweenItsPhrases) {
    const std::string msg =
        "カメラを\u200b利用したい\u200b場合、\u200b端末の\u200b「設定」から\u200bこの\u200bアプリを"
        "\u200b選び、\u200bカメラへの\u200bアクセスを\u200b許可してください。";
    for (int width = 8; width <= 30; ++width) {
        std::string joined;
        for (const std::string& line : broken(msg, width)) {
            EXPECT_LE(characters(line), width);
            // The bar marks the line's end. アク alone is part of アクセス and would be found at every
            // width; アク| is found where a line stops inside the word.
            joined += line + "|";
        }
        EXPECT_EQ(joined.find("アク|"), std::string::npos) << joined;
        EXPECT_EQ(joined.find("許|"), std::string::npos) << joined;
    }
}

} // namespace
} // namespace engine::ui
