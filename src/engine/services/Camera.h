#pragma once
// Camera devices behind one interface: the list of devices, the permission to use
// them, and live previews that fill a texture.
//
// Rules every backend keeps, on the main thread:
// - Answers (permission, a start) never arrive inside the call that asked; they are
//   delivered by pump(), which the frame runs once in its scheduled phase, so a
//   caller may safely destroy itself or ask again from inside an answer.
// - A start answers exactly once: the preview, or null when the device could not
//   start or was stopped before it did.
// - New pictures reach the preview texture in pump(), before the frame is drawn.
//   A device that fails or vanishes mid-preview is logged once and its texture keeps
//   the last picture; nothing else happens.
// Backends: none (no devices), a synthetic test camera, V4L2 (see CameraBackends.h);
// the fake of the tests scripts every answer (FakeCamera.h).
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Texture.h"

namespace engine::services {

struct CameraDevice {
    std::string id;   // what the backend opens ("/dev/video0", "test:1")
    std::string name; // what people call it, for log lines
};

/// The devices as they were listed, and the current one.
class CameraQuery {
public:
    explicit CameraQuery(std::vector<CameraDevice> devices) : devices_(std::move(devices)) {}
    std::size_t count() const { return devices_.size(); }
    /// The current device, the first at the start; null when the list is empty.
    const CameraDevice* current() const { return devices_.empty() ? nullptr : &devices_[index_]; }
    std::size_t index() const { return index_; }
    /// Moves to the next device, from the last back to the first.
    void next() { index_ = devices_.empty() ? 0 : (index_ + 1) % devices_.size(); }

private:
    std::vector<CameraDevice> devices_;
    std::size_t index_ = 0;
};

/// What a look at the cameras found. A look opens and queries the devices but never
/// captures: no picture is taken, so a camera's lamp stays dark.
struct CameraCheck {
    enum class Outcome { usable, none, unopenable };
    Outcome outcome = Outcome::none;
    std::size_t usable = 0; // devices that answered as cameras
    std::string why;        // for the log, when nothing is usable
};

struct CameraPreview {
    std::shared_ptr<ui::Texture> texture; // the device keeps filling it while it runs
    int width = 0, height = 0;            // pixels
};

class Camera {
public:
    using PermissionDone = std::function<void(bool granted)>;
    using CheckDone = std::function<void(const CameraCheck& check)>;
    /// The preview, or null when the device did not start.
    using StartDone = std::function<void(const CameraPreview* preview)>;

    virtual ~Camera();
    Camera(const Camera&) = delete;
    Camera& operator=(const Camera&) = delete;

    /// Hears what the users of every backend ask for: "check" (no device), "start"
    /// and "stop" (a device's id). The harness's trace listens here.
    using Listener = std::function<void(const std::string& action, const std::string& device)>;

    /// The backend in use; "none" until one is installed.
    static Camera& get();
    /// An empty listener stops it.
    static void setListener(Listener listener);
    /// Replaces the backend in use (null: none). The old one stops its devices, and
    /// answers it still owed are dropped.
    static void install(std::unique_ptr<Camera> backend);
    /// The backend for --camera: "none", "test", "v4l2", or "" for the default,
    /// V4L2 in a window and none headless (tests never reach for real devices).
    static std::unique_ptr<Camera> forOption(const std::string& name, bool headless);

    virtual const char* backendName() const = 0;
    /// The devices now, in the order a query walks them.
    virtual std::vector<CameraDevice> devices() = 0;
    std::size_t deviceCount() { return devices().size(); }
    /// Whether the user has already allowed camera use (answered at once).
    virtual bool permissionGranted() const = 0;
    /// Asks the user when needed; `done` hears the answer from a later pump().
    void requestPermission(PermissionDone done);
    /// Looks whether a camera is there and may be opened, without capturing; `done`
    /// hears from a later pump().
    void check(CheckDone done);
    /// A query over every device, at the first.
    CameraQuery query() { return CameraQuery(devices()); }
    /// Starts a device; `done` hears from a later pump(). A device already running
    /// answers with its preview; a second start while one is pending waits with it.
    void start(const CameraDevice& device, StartDone done);
    /// Stops a device: it delivers no more pictures, and a start still pending
    /// answers null. Nothing when it is not running.
    void stop(const CameraDevice& device);
    /// Started and not stopped (a device that vanished still counts until stopped).
    bool running(const std::string& id) const;
    /// Main thread, once a frame: new pictures into the textures, then the answers.
    void pump();

protected:
    Camera() = default;

    // ---- what a backend does; main thread only ----
    /// Finds out and calls answerPermission, now or from a later poll().
    virtual void askPermission() = 0;
    /// Opens the device and calls opened() or failed(), now or from a later poll().
    virtual void open(const CameraDevice& device) = 0;
    /// Closes the device; no report about it is expected afterwards.
    virtual void close(const std::string& id) = 0;
    /// Once a frame before the answers are delivered: reports and pictures.
    virtual void poll() {}
    /// The look of check(), made at once. By default the listed devices count as
    /// usable; a backend that can tell a device it may not open says so.
    virtual CameraCheck look();

    // ---- what a backend reports; main thread only ----
    void answerPermission(bool granted);
    /// The device delivers pictures of w x h pixels from now on.
    void opened(const std::string& id, int w, int h);
    void failed(const std::string& id, const std::string& why);
    /// The running device stopped delivering pictures (unplugged, broken).
    void lost(const std::string& id, const std::string& why);
    /// The texture a running device fills; null when it is not running.
    ui::Texture* target(const std::string& id) const;

private:
    struct Session {
        CameraDevice device;
        std::vector<StartDone> waiting; // non-empty while the start is pending
        CameraPreview preview;          // set once opened
        bool lostLogged = false;
    };
    void post(std::function<void()> answer) { answers_.push_back(std::move(answer)); }
    void tell(const char* action, const std::string& device) const;
    static void ensurePump();

    std::map<std::string, Session> sessions_;
    std::vector<PermissionDone> permissionWaiting_;
    std::vector<std::function<void()>> answers_;
};

} // namespace engine::services
