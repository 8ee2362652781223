// The ui tests' fixture leaves nothing of one test to the next.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "unit/engine/app/TwoTests.h"
#include "unit/engine/ui/UiFixture.h"

TEST(UiFixture, ASecondTestFindsNothingTheFirstLeft) {
    EXPECT_THAT(twotests::leftOver<engine::ui::test::UiTest>(), ::testing::IsEmpty());
}
