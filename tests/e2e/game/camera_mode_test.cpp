// The elevator entered in the camera mode, with the synthetic cameras and with none.
#include "ToyRun.h"

namespace {

using e2e::Json;
using e2e::ToyRun;

const char* kCamera = "Canvas/car/view/camera";
const char* kCameraBackground = "Canvas/car/view/pBg"; // the last of that name is the camera's

// Each match overwrites the one before, so the last wins, where ToyRun::object returns the first.
// Null JSON if there is none.
Json lastNamed(const ToyRun& run, const std::string& label, const std::string& path) {
    Json found;
    for (const Json& l : run.events("dump"))
        if (l["label"] == label)
            for (const Json& o : l["objects"])
                if (o["path"] == path) found = o;
    return found;
}

TEST(CameraMode, TheTestCameraStartsOnceAndItsPictureStaysInTheOpeningDuringATrip) {
    // The first dump is taken just before the tap on the floor button and the second near the end
    // of the run, so the trip lies between them.
    const ToyRun run =
        e2e::runToy(e2e::runFolder(),
                    {"at 0.5 tap 686 582", "at 0.9 dump start", "at 1.0 tap @numN4", "at 16.0 dump arrived"},
                    "--start-scene SceneElevator --camera test --camera-mode on --seconds 16.5");
    ASSERT_EQ(run.exitCode, 0);
    int started = 0;
    for (const Json& l : run.events("log")) {
        // Adds 1 for each matching line. logTime would only show that the message came at all, not
        // that it came once.
        started += l["msg"] == "Started camera preview with resolution 320x240";
        EXPECT_NE(l["level"], "error") << l["msg"];
    }
    EXPECT_EQ(started, 1);
    const Json before = run.object("start", kCamera), after = run.object("arrived", kCamera);
    // A path absent from a dump gives null JSON, which has no fields to read below.
    ASSERT_TRUE(before.is_object() && after.is_object());
    EXPECT_TRUE(before["active"].get<bool>());
    EXPECT_TRUE(after["active"].get<bool>());
    // The picture keeps its world placement while the background behind it moves. The two
    // comparisons belong together: the first alone would also pass if the car had never moved.
    EXPECT_EQ(before["world"], after["world"]);
    // The camera's background itself travelled four floors' worth.
    EXPECT_NE(lastNamed(run, "start", kCameraBackground)["pos"],
              lastNamed(run, "arrived", kCameraBackground)["pos"]);
}

TEST(CameraMode, WithoutACameraTheElevatorRunsOnAndSaysSoOnce) {
    const ToyRun run = e2e::runToy(e2e::runFolder(), {"at 1.0 dump cam"},
                                   "--start-scene SceneElevator --camera none --camera-mode on --seconds 2");
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_FALSE(run.logTime("Started camera preview"));
    // Having no camera must not be reported as a refused permission.
    EXPECT_FALSE(run.logTime("did not grant"));
    EXPECT_TRUE(run.logTime("camera: there is no camera"));
    // The view is shown because the mode is on, even with no device to fill it.
    EXPECT_TRUE(run.object("cam", kCamera)["active"].get<bool>());
}

TEST(CameraMode, OffLeavesTheCameraHiddenAndUnasked) {
    // A test camera is offered but --camera-mode is left out, and main turns the mode on only for
    // the value "on". So a hidden view here comes from the mode, not from a lack of cameras.
    const ToyRun run = e2e::runToy(e2e::runFolder(), {"at 1.0 dump cam"},
                                   "--start-scene SceneElevator --camera test --seconds 2");
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_FALSE(run.logTime("Started camera preview"));
    EXPECT_FALSE(run.object("cam", kCamera)["active"].get<bool>());
}

} // namespace
