// The V4L2 backend's look at the cameras, against a device node of our own: a file
// whose ioctls this test answers as a webcam would (the test binary's ioctl stands
// in for the C library's) and records, so a capture would show as the requests
// that start one.
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <linux/videodev2.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdarg>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/services/CameraBackends.h"
#include "engine/services/FakeCamera.h"
#include "unit/engine/services/ServiceFixture.h"

namespace {

// The node the test answers for, and what was asked of it.
struct FakeNode {
    std::optional<std::pair<dev_t, ino_t>> file;
    std::vector<unsigned long> requests;
};
FakeNode& node() {
    static FakeNode n;
    return n;
}

bool isFakeNode(int fd) {
    struct stat st {};
    return node().file && fstat(fd, &st) == 0 && std::make_pair(st.st_dev, st.st_ino) == *node().file;
}

int answerAsWebcam(unsigned long request, void* arg) {
    node().requests.push_back(request);
    if (request != VIDIOC_QUERYCAP) {
        errno = EINVAL;
        return -1;
    }
    auto* cap = static_cast<v4l2_capability*>(arg);
    std::memset(cap, 0, sizeof *cap);
    std::strcpy(reinterpret_cast<char*>(cap->card), "Fake webcam");
    cap->device_caps = V4L2_CAP_VIDEO_CAPTURE | V4L2_CAP_STREAMING;
    cap->capabilities = cap->device_caps | V4L2_CAP_DEVICE_CAPS;
    return 0;
}

} // namespace

extern "C" int ioctl(int fd, unsigned long request, ...) __THROW {
    va_list args;
    va_start(args, request);
    void* arg = va_arg(args, void*);
    va_end(args);
    if (isFakeNode(fd)) return answerAsWebcam(request, arg);
    using Real = int (*)(int, unsigned long, ...);
    static const auto real = reinterpret_cast<Real>(dlsym(RTLD_NEXT, "ioctl"));
    return real(fd, request, arg);
}

namespace engine::services {
namespace {

namespace fs = std::filesystem;

class V4L2CheckTest : public ServiceFixture<Camera, FakeCamera> {
protected:
    void SetUp() override {
        // A folder of each test's own: ctest runs this fixture's tests side by side.
        std::string name = "v4l2_check_test.";
        name += std::to_string(::getpid());
        dir = fs::temp_directory_path() / name;
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override {
        Camera::install(nullptr);
        node() = {};
        fs::remove_all(dir);
    }
    void addWebcam(const std::string& name) {
        std::ofstream(dir / name) << "";
        struct stat st {};
        ASSERT_EQ(stat((dir / name).c_str(), &st), 0);
        node().file = std::make_pair(st.st_dev, st.st_ino);
    }
    CameraCheck check() {
        Camera::install(makeV4L2Camera(dir.string()));
        std::optional<CameraCheck> found;
        Camera::get().check([&](const CameraCheck& c) { found = c; });
        frames(1);
        EXPECT_TRUE(found.has_value());
        return found.value_or(CameraCheck{});
    }
    fs::path dir;
};

TEST_F(V4L2CheckTest, AWebcamIsFoundByAskingWhatItIsWithoutStreaming) {
    addWebcam("video0");
    const CameraCheck found = check();
    EXPECT_EQ(found.outcome, CameraCheck::Outcome::usable);
    EXPECT_EQ(found.usable, 1u);
    ASSERT_FALSE(node().requests.empty());
    for (unsigned long r : node().requests)
        EXPECT_EQ(r, VIDIOC_QUERYCAP) << "the check asked for more than what the device is";
    EXPECT_FALSE(Camera::get().running((dir / "video0").string()));
    const std::vector<CameraDevice> listed = Camera::get().devices();
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0].name, "Fake webcam");
}

TEST_F(V4L2CheckTest, ANodeThatWillNotOpenIsToldApartFromNoCameraAtAll) {
    struct Case {
        const char* what;
        bool unopenable;
        CameraCheck::Outcome outcome;
    };
    const Case cases[] = {{"nothing there", false, CameraCheck::Outcome::none},
                          {"a node that will not open", true, CameraCheck::Outcome::unopenable}};
    for (const Case& c : cases) {
        SetUp();
        std::ofstream(dir / "video1") << "not a camera";          // answers no camera questions
        if (c.unopenable) fs::create_directories(dir / "video0"); // open fails: a directory
        const CameraCheck found = check();
        EXPECT_EQ(found.outcome, c.outcome) << c.what;
        EXPECT_EQ(found.usable, 0u) << c.what;
        EXPECT_FALSE(found.why.empty()) << c.what;
        if (c.unopenable) {
            EXPECT_NE(found.why.find("video0"), std::string::npos) << found.why;
        }
        TearDown();
    }
}

} // namespace
} // namespace engine::services
