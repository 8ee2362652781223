/*
 * Checks the form of ad unit ids, a fixed prefix, 16 digits, a slash and 10 digits, and the
 * environment look-up that relies on it.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "game/frame/gmInfo.h"

namespace {

TEST(gmInfo, AdUnitIdsMustHaveTheSdkForm) {
    EXPECT_TRUE(gmInfo::isAdUnitId(gmInfo::TEST_BANNER_ID));
    EXPECT_TRUE(gmInfo::isAdUnitId(gmInfo::TEST_INTER_ID));
    // Each entry breaks the form in its own way, such as a digit too few or too many, a letter
    // among digits or a tilde for the slash.
    for (const char* bad :
         {"", "ca-app-pub-3940256099942544", "ca-app-pub-394025609994254/6300978111",
          "ca-app-pub-3940256099942544/630097811", "ca-app-pub-394025609994254x/6300978111",
          "ca-app-pub-3940256099942544~6300978111", "xx-app-pub-3940256099942544/6300978111",
          "ca-app-pub-3940256099942544/63009781112"})
        EXPECT_FALSE(gmInfo::isAdUnitId(bad)) << bad;
}

TEST(gmInfo, AdUnitsComeFromTheEnvironmentWhenWellFormed) {
    const char* var = "ELEVATOR_TEST_AD_UNIT";
    ::unsetenv(var);
    EXPECT_EQ(gmInfo::adUnitFromEnvironment(var, "fallback"), "fallback");
    ::setenv(var, "ca-app-pub-1234567890123456/1234567890", 1);
    EXPECT_EQ(gmInfo::adUnitFromEnvironment(var, "fallback"), "ca-app-pub-1234567890123456/1234567890");
    ::setenv(var, "not an id", 1);
    // A malformed value counts as unset.
    EXPECT_EQ(gmInfo::adUnitFromEnvironment(var, "fallback"), "fallback");
    ::unsetenv(var);
}

} // namespace
