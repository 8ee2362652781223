/*
 * Checks the camera service through its public calls: asking permission, listing devices, starting
 * and stopping. The tests script a FakeCamera (devices, held answers, failures, unplugging), call
 * the service and then step frames, because answers are delivered by the per-frame pump and not
 * inside the call. Three tests install another backend in place of the fake: moving test pictures,
 * no camera at all, and V4L2, whose answer comes from a real thread and is awaited with a
 * deadline. Answers land in an optional, which keeps "not answered yet" apart from "answered with
 * no picture".
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>

#include "engine/core/World.h"
#include "engine/services/Camera.h"
#include "engine/services/CameraBackends.h"
#include "engine/services/FakeCamera.h"
#include "unit/engine/services/ServiceFixture.h"
#include "unit/game/toolkit/LogCapture.h"

namespace engine::services {
namespace {

using Answer = std::optional<CameraPreview>; // nullopt until answered

class CameraTest : public ServiceFixture<Camera, FakeCamera> {
protected:
    // Starts `id`; the answer lands in `out` (a preview, or one with a null texture).
    static void start(const std::string& id, Answer& out, int* answers = nullptr) {
        // The callback holds `out` and `answers` by reference and pointer, so both must outlive
        // the answer. A null preview is stored as a default CameraPreview: the optional then has a
        // value, and the test can see that an answer came.
        Camera::get().start({id, id}, [&out, answers](const CameraPreview* p) {
            out = p ? *p : CameraPreview{};
            if (answers) ++*answers;
        });
    }
    static std::uint32_t pixel(const CameraPreview& p, int x, int y) {
        // The pitch is the length of a row in bytes and may exceed width * 4, so rows are stepped
        // by pitch: pixel (1, 1) lies at pitch + 4. Coordinates are not checked against the
        // surface size.
        SDL_Surface* s = p.texture->surface();
        return *reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(s->pixels) +
                                                       y * s->pitch + x * 4);
    }
    LogCapture log;
};

TEST_F(CameraTest, AnswersArriveFromTheFramesPumpNeverInsideTheCall) {
    FakeCamera& cam = fake();
    cam.addDevice("cam1", 320, 240);
    std::optional<bool> granted;
    Camera::get().requestPermission([&](bool g) { granted = g; });
    Answer answer;
    start("cam1", answer);
    EXPECT_FALSE(granted.has_value());
    EXPECT_FALSE(answer.has_value());
    frames(1);
    EXPECT_EQ(granted, std::optional<bool>(true));
    ASSERT_TRUE(answer && answer->texture);
    EXPECT_EQ(answer->width, 320);
    EXPECT_EQ(answer->height, 240);
    EXPECT_EQ(answer->texture->width(), 320);
    EXPECT_TRUE(Camera::get().running("cam1"));
}

TEST_F(CameraTest, PermissionHeldBackIsAnsweredOnceReleased) {
    FakeCamera& cam = fake();
    // Both switches are set before the request. With `hold` on, three frames must pass without an
    // answer; a refusal is used so that the delivered false differs from the empty optional.
    cam.hold = true;
    cam.granted = false;
    int answers = 0;
    std::optional<bool> granted;
    Camera::get().requestPermission([&](bool g) { granted = g, ++answers; });
    frames(3);
    EXPECT_FALSE(granted.has_value());
    cam.release();
    frames(2);
    EXPECT_EQ(granted, std::optional<bool>(false));
    EXPECT_EQ(answers, 1);
}

TEST_F(CameraTest, AStopCancelsAPendingStartWhichAnswersNull) {
    FakeCamera& cam = fake();
    cam.addDevice("cam1");
    cam.hold = true;
    Answer answer;
    int answers = 0;
    start("cam1", answer, &answers);
    // The stop comes while the start is still held back. Releasing it afterwards must not start
    // the camera, yet the asker still hears exactly one answer, with a null texture.
    Camera::get().stop({"cam1", "cam1"});
    cam.release();
    frames(2);
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(answer->texture, nullptr);
    EXPECT_EQ(answers, 1);
    EXPECT_FALSE(Camera::get().running("cam1"));
}

TEST_F(CameraTest, StoppingADeviceThatIsNotRunningDoesNothing) {
    FakeCamera& cam = fake();
    cam.addDevice("cam1");
    Camera::get().stop({"cam1", "cam1"});
    // The fake records the calls that reach it, so an empty list shows that the service dropped
    // the stop before the backend saw it.
    EXPECT_TRUE(cam.calls.empty());
}

TEST_F(CameraTest, ADeviceThatFailsToStartAnswersNullAndIsLogged) {
    FakeCamera& cam = fake();
    cam.addDevice("cam1");
    cam.failing.insert("cam1");
    Answer answer;
    start("cam1", answer);
    frames(1);
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(answer->texture, nullptr);
    EXPECT_EQ(log.count(LogLevel::Warning, "camera: cam1 did not start: busy; the picture stays as it was"),
              1);
    EXPECT_FALSE(Camera::get().running("cam1"));
}

TEST_F(CameraTest, AVanishedDeviceIsLoggedOnceAndItsLastPictureStays) {
    FakeCamera& cam = fake();
    cam.addDevice("cam1", 4, 4);
    Answer answer;
    start("cam1", answer);
    frames(1);
    ASSERT_TRUE(answer && answer->texture);
    cam.send("cam1", 0x336699ff);
    frames(1);
    // Taken after the frame that delivers the sent picture, to compare with the texture once the
    // device is gone. The last check, that it is not 0, keeps the comparison from passing on a
    // blank picture.
    const std::uint32_t before = pixel(*answer, 1, 1);
    cam.vanish("cam1");
    frames(1);
    // A second loss of the same device must add no second warning, even over ten more frames.
    cam.vanish("cam1");
    frames(10);
    EXPECT_EQ(log.count(LogLevel::Warning,
                        "camera: cam1 stopped sending pictures: unplugged; its last picture stays"),
              1);
    EXPECT_EQ(pixel(*answer, 1, 1), before);
    EXPECT_NE(before, 0u);
}

TEST_F(CameraTest, TheTestCameraHasTwoDevicesWithDifferentMovingPictures) {
    Camera::install(makeTestCamera());
    const std::vector<CameraDevice> devices = Camera::get().devices();
    ASSERT_EQ(devices.size(), 2u);
    Answer first, second;
    start(devices[0].id, first);
    start(devices[1].id, second);
    frames(1);
    ASSERT_TRUE(first && first->texture && second && second->texture);
    EXPECT_EQ(first->width, 320);
    EXPECT_EQ(first->height, 240);
    frames(1);
    // Average colour of a picture: the first warm, the second cool.
    auto average = [](const CameraPreview& p) {
        SDL_Surface* s = p.texture->surface();
        // The sums stay undivided: both channels cover the same pixels, so comparing sums gives
        // the same result as comparing averages. A 320 x 240 picture adds at most 76800 * 255 =
        // 19584000 per channel, which fits a 32-bit long.
        long sum[3] = {0, 0, 0};
        for (int y = 0; y < s->h; ++y)
            for (int x = 0; x < s->w; ++x)
                for (int c = 0; c < 3; ++c)
                    sum[c] += static_cast<const std::uint8_t*>(s->pixels)[y * s->pitch + x * 4 + c];
        return std::array<long, 3>{sum[0], sum[1], sum[2]};
    };
    const auto warm = average(*first), cool = average(*second);
    EXPECT_GT(warm[0], warm[2]);
    EXPECT_GT(cool[2], cool[0]);
    // Both the version and a pixel are kept, since a new version alone could come from the same
    // picture written again.
    const unsigned version = first->texture->version();
    const std::uint32_t at = pixel(*first, 200, 150);
    frames(30); // half a second
    EXPECT_NE(first->texture->version(), version);
    EXPECT_NE(pixel(*first, 200, 150), at);
}

TEST_F(CameraTest, TheCommandLineChoosesTheBackend) {
    // The headless flag makes the difference only between the first two rows, none against v4l2. A
    // named backend wins over it: test and v4l2 are chosen even with headless true.
    const struct {
        const char* option;
        bool headless;
        const char* backend;
    } cases[] = {
        {"", true, "none"},     {"", false, "v4l2"},    {"none", false, "none"},
        {"test", true, "test"}, {"v4l2", true, "v4l2"},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(Camera::forOption(c.option, c.headless)->backendName(), c.backend)
            << "'" << c.option << "' headless " << c.headless;
}

TEST_F(CameraTest, NoCameraGrantsAccessAndListsNothing) {
    Camera::install(makeNoCamera());
    std::optional<bool> granted;
    Camera::get().requestPermission([&](bool g) { granted = g; });
    frames(1);
    EXPECT_EQ(granted, std::optional<bool>(true));
    EXPECT_EQ(Camera::get().deviceCount(), 0u);
}

// The one test with a capture thread: a folder without cameras, and a start of a
// device node that is not there, answered from that thread through the pump.
TEST_F(CameraTest, V4L2WithoutDevicesListsNoneAndAMissingNodeFailsToStart) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "camera_test_no_devices";
    // The folder name is fixed, so leftovers of an earlier run are removed before the devices are
    // counted.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    // A plain file with a device-like name: the name alone must not get it listed.
    std::ofstream(dir / "video0") << "not a device";
    Camera::install(makeV4L2Camera(dir.string()));
    EXPECT_EQ(Camera::get().deviceCount(), 0u);

    Answer answer;
    Camera::get().start({(dir / "video7").string(), "missing"},
                        [&](const CameraPreview* p) { answer = p ? *p : CameraPreview{}; });
    // The answer depends on another thread, so no fixed number of frames is enough. Each turn
    // pumps once and sleeps briefly; after 5 s the loop gives up and the assertion below fails
    // instead of the test hanging.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!answer && std::chrono::steady_clock::now() < until) {
        frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(answer->texture, nullptr);
    EXPECT_FALSE(Camera::get().running((dir / "video7").string()));
    Camera::install(nullptr); // joins the thread
    std::filesystem::remove_all(dir);
}

} // namespace
} // namespace engine::services
