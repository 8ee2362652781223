/*
 * Checks how the two-letter language code is chosen: from the system locale, with English when
 * there is none, and with a command-line override that wins over both. Tests steer it through
 * environment variables.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/services/SystemLanguage.h"

namespace {

class SystemLanguage : public ::testing::Test {
protected:
    void TearDown() override { engine::services::setLanguageOverride(""); }
    // Clears the other locale variables first, since they take precedence over LANG and a
    // developer's own settings would decide the result. A null value leaves all four unset.
    static void locale(const char* value) {
        for (const char* var : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"})
            unsetenv(var);
        if (value) setenv("LANG", value, 1);
    }
};

TEST_F(SystemLanguage, TheSystemLocaleDecides) {
    locale("ja_JP.UTF-8");
    EXPECT_EQ(engine::services::systemLanguage(), "ja");
    locale("fr_FR.UTF-8");
    EXPECT_EQ(engine::services::systemLanguage(), "fr");
}

TEST_F(SystemLanguage, NoLocaleReadsAsEnglish) {
    locale("C");
    EXPECT_EQ(engine::services::systemLanguage(), "en");
    locale(nullptr);
    EXPECT_EQ(engine::services::systemLanguage(), "en");
}

TEST_F(SystemLanguage, TheCommandLineOverridesTheSystem) {
    locale("ja_JP.UTF-8");
    engine::services::setLanguageOverride("en");
    EXPECT_EQ(engine::services::systemLanguage(), "en");
    engine::services::setLanguageOverride("");
    EXPECT_EQ(engine::services::systemLanguage(), "ja");
}

} // namespace
