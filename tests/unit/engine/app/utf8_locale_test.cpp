/*
 * Runs ensureForMessageBoxes() on a table of locale settings and compares LC_ALL and LC_CTYPE
 * afterwards with what each row expects. The fixture saves the three variables before the test and
 * puts them back after it, since setenv changes the whole process and would leak into later tests.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "engine/app/Utf8Locale.h"

namespace {

// The locale variables as a test sets them, and as they were afterwards.
class Utf8LocaleTest : public ::testing::Test {
protected:
    static constexpr const char* kNames[] = {"LC_ALL", "LC_CTYPE", "LANG"};
    void SetUp() override {
        for (const char* n : kNames)
            if (const char* v = std::getenv(n)) saved_.emplace_back(n, v);
    }
    void TearDown() override {
        // Cleared first, because a variable that was unset before the test has no entry in saved_
        // and would keep the test's value.
        for (const char* n : kNames)
            unsetenv(n);
        for (const auto& [n, v] : saved_)
            setenv(n.c_str(), v.c_str(), 1);
    }
    static std::string env(const char* name) {
        const char* v = std::getenv(name);
        // getenv gives null for an unset variable; the marker keeps that apart from one set to
        // nothing.
        return v ? v : "(unset)";
    }
    std::vector<std::pair<std::string, std::string>> saved_;
};

TEST_F(Utf8LocaleTest, APlainCLocaleGetsUtf8CharacterTypesAndAUtf8OneIsLeftAlone) {
    struct Case {
        const char *all, *ctype, *lang;
        const char *wantAll, *wantCtype;
    } cases[] = {
        {nullptr, nullptr, nullptr, "(unset)", "C.UTF-8"}, // a session without a locale
        {nullptr, nullptr, "C", "(unset)", "C.UTF-8"},
        {nullptr, nullptr, "POSIX", "(unset)", "C.UTF-8"},
        {"C", nullptr, "C.UTF-8", "C.UTF-8", "(unset)"}, // LC_ALL wins over the rest
        {nullptr, nullptr, "C.UTF-8", "(unset)", "(unset)"},
        {nullptr, "C.UTF-8", "C", "(unset)", "C.UTF-8"},
    };
    for (const Case& c : cases) {
        // A null in a row means absent, so values left by the row before must go first.
        for (const char* n : kNames)
            unsetenv(n);
        if (c.all) setenv("LC_ALL", c.all, 1);
        if (c.ctype) setenv("LC_CTYPE", c.ctype, 1);
        if (c.lang) setenv("LANG", c.lang, 1);
        engine::utf8locale::ensureForMessageBoxes();
        const std::string what =
            std::string("LC_ALL=") + (c.all ? c.all : "") + " LANG=" + (c.lang ? c.lang : "");
        EXPECT_EQ(env("LC_ALL"), c.wantAll) << what;
        EXPECT_EQ(env("LC_CTYPE"), c.wantCtype) << what;
    }
}

} // namespace
