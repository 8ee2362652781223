#pragma once
// What every fixture starts from: the process-wide state as a program finds it at
// start-up. The reset runs when the fixture is made, before the members of the fixtures
// built on it (a LogCapture) exist, and again once the test and its members are gone.
// A fixture whose own teardown needs the objects gone first (a folder they write to)
// calls resetProcess() there.
#include <gtest/gtest.h>

#include "engine/app/ProcessState.h"

template <void (*Reset)()> class FreshProcess : public ::testing::Test {
protected:
    FreshProcess() { Reset(); }
    ~FreshProcess() override { Reset(); }
    static void resetProcess() { Reset(); }
};

/// The engine's state reset around each test.
using ProcessFixture = FreshProcess<engine::resetProcessState>;
