// The game tests' fixtures leave nothing of one test to the next, of the engine's
// state or of the game's own statics, whatever folder they serve.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/settings/paramDat.h"
#include "game/toolkit/libGame.h"
#include "unit/engine/app/TwoTests.h"
#include "unit/game/audio/SoundFixture.h"
#include "unit/game/elevator/CarFixture.h"
#include "unit/game/elevator/ElevatorFixture.h"
#include "unit/game/frame/LaunchedWorld.h"
#include "unit/game/settings/SceneFixture.h"
#include "unit/game/title/FakeCameraFixture.h"

using ::testing::IsEmpty;
using twotests::Leak;

namespace {
// Adds the game's own statics to the engine's list of leaks and tries them on one fixture. Each
// entry holds a name, a function that dirties the state and one that tells whether it is still
// dirty. The result names what survived, so an empty list means a clean handover.
template <class Fixture> std::vector<std::string> leftOver() {
    std::vector<Leak> leaks = twotests::engineLeaks();
    leaks.push_back(
        {"the camera mode", [] { paramDat::mode_camera = true; }, [] { return paramDat::mode_camera; }});
    // The seed is looked for in rn_holder, so a generator that was not reset still holds 12345.
    leaks.push_back(
        {"a seeded generator", [] { libGame::o_srand(12345); }, [] { return libGame::rn_holder == 12345; }});
    return twotests::leftOver<Fixture>(std::move(leaks));
}
} // namespace

// A new game fixture needs its own line here, as the list is written by hand.
TEST(GameFixtures, ASecondTestFindsNothingTheFirstLeft) {
    EXPECT_THAT(leftOver<LaunchedWorld>(), IsEmpty()) << "LaunchedWorld";
    EXPECT_THAT(leftOver<ElevatorFixture>(), IsEmpty()) << "ElevatorFixture";
    EXPECT_THAT(leftOver<CarFixture>(), IsEmpty()) << "CarFixture";
    EXPECT_THAT(leftOver<SceneFixture>(), IsEmpty()) << "SceneFixture";
    EXPECT_THAT(leftOver<SoundFixture>(), IsEmpty()) << "SoundFixture";
    EXPECT_THAT(leftOver<FakeCameraFixture>(), IsEmpty()) << "FakeCameraFixture";
}
