// Cameras of a Linux desktop over libv4l2. Each device that is started gets a
// capture thread of its own, which opens it, asks libv4l2 for RGB24 (it converts
// whatever the camera sends), streams through mmap buffers and keeps the newest
// picture. The main thread only takes a short lock once a frame, to collect the
// thread's reports and copy that picture into the preview texture; it never waits
// for the device. Desktop Linux has no camera permission of its own: access is
// granted. The check and the list only open each node and ask what it is, on the
// main thread, without libv4l2 and without streaming; a node the user may not open
// makes the check answer "cannot be opened" with the system's reason.
#include "engine/services/CameraBackends.h"

#ifdef ELEVATOR_HAVE_V4L2

#include <dirent.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <libv4l2.h>
#include <linux/videodev2.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <sys/select.h>
#include <unistd.h>

#include <SDL.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <thread>

namespace engine::services {
namespace {

constexpr int kWantWidth = 640, kWantHeight = 480;
constexpr int kBuffers = 4;
// How long a select may wait, so that a stop is noticed soon.
constexpr int kSelectMillis = 100;
// A camera that sends nothing for this long is reported as lost (once).
constexpr double kStallSeconds = 5;

std::string errnoText(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

// libv4l2 (which converts the devices' formats) loads at the first capture, not with
// the program: the many starts that never open a camera do not pay for it.
struct V4l2Library {
    decltype(&::v4l2_open) open = nullptr;
    decltype(&::v4l2_close) close = nullptr;
    decltype(&::v4l2_ioctl) ioctl = nullptr;
    decltype(&::v4l2_mmap) mmap = nullptr;
    decltype(&::v4l2_munmap) munmap = nullptr;
    std::string error; // why it is not there
};

template <class Fn> void bind(void* handle, const char* name, Fn& fn, std::string& error) {
    fn = reinterpret_cast<Fn>(dlsym(handle, name));
    if (!fn && error.empty()) error = std::string(ELEVATOR_V4L2_SONAME " has no ") + name;
}

// Loaded once, by whichever capture thread comes first.
const V4l2Library& v4l2() {
    static const V4l2Library lib = [] {
        V4l2Library l;
        void* handle = dlopen(ELEVATOR_V4L2_SONAME, RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            const char* why = dlerror();
            l.error = std::string("cannot load " ELEVATOR_V4L2_SONAME ": ") + (why ? why : "unknown error");
            return l;
        }
        bind(handle, "v4l2_open", l.open, l.error);
        bind(handle, "v4l2_close", l.close, l.error);
        bind(handle, "v4l2_ioctl", l.ioctl, l.error);
        bind(handle, "v4l2_mmap", l.mmap, l.error);
        bind(handle, "v4l2_munmap", l.munmap, l.error);
        return l;
    }();
    return lib;
}

int xioctl(int fd, unsigned long request, void* arg) {
    int r;
    do
        r = v4l2().ioctl(fd, request, arg);
    while (r == -1 && errno == EINTR);
    return r;
}

// video<N> names in the directory, by number.
std::vector<std::pair<int, std::string>> videoNodes(const std::string& dir) {
    std::vector<std::pair<int, std::string>> nodes;
    DIR* d = opendir(dir.c_str());
    if (!d) return nodes;
    while (dirent* e = readdir(d)) {
        const char* name = e->d_name;
        if (std::strncmp(name, "video", 5) != 0 || !name[5]) continue;
        char* end = nullptr;
        const long n = std::strtol(name + 5, &end, 10);
        if (*end == '\0' && n >= 0) nodes.emplace_back(int(n), dir + "/" + name);
    }
    closedir(d);
    std::sort(nodes.begin(), nodes.end());
    return nodes;
}

// What opening a node and asking what it is tells, without capturing: a webcam's
// lamp stays dark, since only streaming lights it.
struct NodeLook {
    enum class Kind { camera, other, unopenable };
    Kind kind = Kind::other;
    std::string name; // a camera's name
    std::string why;  // why it could not be opened
};

// A node that captures video by streaming is a camera (a webcam's metadata node is not).
NodeLook lookAt(const std::string& path) {
    NodeLook look;
    const int fd = ::open(path.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        // The node is there, so something is: a camera this user may not open, or a busy one.
        look.kind = errno == ENOENT ? NodeLook::Kind::other : NodeLook::Kind::unopenable;
        look.why = path + ": " + std::strerror(errno);
        return look;
    }
    v4l2_capability cap{};
    const bool ok = ioctl(fd, VIDIOC_QUERYCAP, &cap) == 0;
    ::close(fd);
    if (!ok) return look;
    const std::uint32_t caps = (cap.capabilities & V4L2_CAP_DEVICE_CAPS) ? cap.device_caps : cap.capabilities;
    if (!(caps & V4L2_CAP_VIDEO_CAPTURE) || !(caps & V4L2_CAP_STREAMING)) return look;
    look.kind = NodeLook::Kind::camera;
    look.name = std::string(reinterpret_cast<const char*>(cap.card),
                            strnlen(reinterpret_cast<const char*>(cap.card), sizeof cap.card));
    if (look.name.empty()) look.name = path;
    return look;
}

// One open device, used only by its capture thread.
class Stream {
public:
    ~Stream() { close(); }
    bool isOpen() const { return fd_ >= 0; }
    int width() const { return w_; }
    int height() const { return h_; }

    bool open(const std::string& path, std::string& why) {
        if (!v4l2().error.empty()) return fail(why, v4l2().error);
        fd_ = v4l2().open(path.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
        if (fd_ < 0) return fail(why, errnoText("open"));
        v4l2_format fmt{};
        fmt.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
        fmt.fmt.pix.width = kWantWidth;
        fmt.fmt.pix.height = kWantHeight;
        fmt.fmt.pix.pixelformat = V4L2_PIX_FMT_RGB24;
        fmt.fmt.pix.field = V4L2_FIELD_ANY;
        if (xioctl(fd_, VIDIOC_S_FMT, &fmt) != 0) return fail(why, errnoText("set format"));
        const std::uint32_t f = fmt.fmt.pix.pixelformat;
        if (f != V4L2_PIX_FMT_RGB24 && f != V4L2_PIX_FMT_BGR24)
            return fail(why, "no RGB picture format (the camera offers only formats libv4l2 cannot convert)");
        bgr_ = f == V4L2_PIX_FMT_BGR24;
        w_ = int(fmt.fmt.pix.width);
        h_ = int(fmt.fmt.pix.height);
        pitch_ = std::max<int>(int(fmt.fmt.pix.bytesperline), w_ * 3);
        if (w_ <= 0 || h_ <= 0) return fail(why, "the camera reports an empty picture");

        v4l2_requestbuffers req{};
        req.count = kBuffers;
        req.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
        req.memory = V4L2_MEMORY_MMAP;
        if (xioctl(fd_, VIDIOC_REQBUFS, &req) != 0 || req.count == 0)
            return fail(why, errnoText("request buffers"));
        for (unsigned i = 0; i < req.count; ++i) {
            v4l2_buffer buf{};
            buf.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
            buf.memory = V4L2_MEMORY_MMAP;
            buf.index = i;
            if (xioctl(fd_, VIDIOC_QUERYBUF, &buf) != 0) return fail(why, errnoText("query buffer"));
            void* at =
                v4l2().mmap(nullptr, buf.length, PROT_READ | PROT_WRITE, MAP_SHARED, fd_, buf.m.offset);
            if (at == MAP_FAILED) return fail(why, errnoText("map buffer"));
            maps_.push_back({at, buf.length});
            if (xioctl(fd_, VIDIOC_QBUF, &buf) != 0) return fail(why, errnoText("queue buffer"));
        }
        v4l2_buf_type type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
        if (xioctl(fd_, VIDIOC_STREAMON, &type) != 0) return fail(why, errnoText("start streaming"));
        streaming_ = true;
        return true;
    }

    void close() {
        if (fd_ < 0) return;
        if (streaming_) {
            v4l2_buf_type type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
            xioctl(fd_, VIDIOC_STREAMOFF, &type);
        }
        for (auto& m : maps_)
            v4l2().munmap(m.at, m.length);
        maps_.clear();
        v4l2().close(fd_);
        fd_ = -1;
        streaming_ = false;
    }

    enum class Got { picture, nothing, broken };
    /// Waits a little for a picture; copies it as RGBA32 rows into `to`.
    Got capture(std::vector<std::uint8_t>& to, std::string& why) {
        fd_set fds;
        FD_ZERO(&fds);
        FD_SET(fd_, &fds);
        timeval tv{0, kSelectMillis * 1000};
        const int r = select(fd_ + 1, &fds, nullptr, nullptr, &tv);
        if (r == 0 || (r < 0 && errno == EINTR)) return Got::nothing;
        if (r < 0) return broken(why, errnoText("wait for a picture"));
        v4l2_buffer buf{};
        buf.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
        buf.memory = V4L2_MEMORY_MMAP;
        if (xioctl(fd_, VIDIOC_DQBUF, &buf) != 0)
            return errno == EAGAIN ? Got::nothing : broken(why, errnoText("take a picture"));
        Got got = Got::nothing;
        if (buf.index < maps_.size() &&
            buf.bytesused >= std::size_t(pitch_) * (h_ - 1) + std::size_t(w_) * 3) {
            convert(static_cast<const std::uint8_t*>(maps_[buf.index].at), to);
            got = Got::picture;
        }
        if (xioctl(fd_, VIDIOC_QBUF, &buf) != 0) return broken(why, errnoText("give back a buffer"));
        return got;
    }

private:
    struct Map {
        void* at;
        std::size_t length;
    };
    bool fail(std::string& why, std::string text) {
        why = std::move(text);
        close();
        return false;
    }
    Got broken(std::string& why, std::string text) {
        why = std::move(text);
        return Got::broken;
    }
    void convert(const std::uint8_t* from, std::vector<std::uint8_t>& to) const {
        to.resize(std::size_t(w_) * h_ * 4);
        const int r = bgr_ ? 2 : 0, b = bgr_ ? 0 : 2;
        for (int y = 0; y < h_; ++y) {
            const std::uint8_t* src = from + std::size_t(y) * pitch_;
            std::uint8_t* dst = to.data() + std::size_t(y) * w_ * 4;
            for (int x = 0; x < w_; ++x, src += 3, dst += 4) {
                dst[0] = src[r], dst[1] = src[1], dst[2] = src[b], dst[3] = 255;
            }
        }
    }

    int fd_ = -1;
    int w_ = 0, h_ = 0, pitch_ = 0;
    bool bgr_ = false, streaming_ = false;
    std::vector<Map> maps_;
};

// What a capture thread and the main thread share about one device. Every field
// below the mutex is read and written only under it.
struct Device {
    enum class Kind { opened, failed, lost };
    struct Report {
        Kind kind;
        unsigned request; // the start it answers
        int w = 0, h = 0;
        std::string why;
    };

    std::string path;
    std::thread thread;
    std::mutex m;
    std::condition_variable wake;
    bool quit = false;
    bool want = false;    // the main thread wants it open
    unsigned request = 0; // counts the main thread's starts and stops
    std::vector<Report> reports;
    std::vector<std::uint8_t> picture; // newest, RGBA32 rows
    std::uint64_t pictures = 0;        // how many arrived
    std::uint64_t copied = 0;          // main thread only: the picture in the texture

    void run() {
        Stream stream;
        unsigned served = 0; // the request the thread last acted on
        std::vector<std::uint8_t> back;
        auto lastPicture = std::chrono::steady_clock::now();
        bool stallReported = false;
        std::unique_lock<std::mutex> lock(m);
        while (!quit) {
            if (!want) {
                if (stream.isOpen()) {
                    lock.unlock();
                    stream.close();
                    lock.lock();
                }
                served = request;
                wake.wait(lock, [&] { return quit || want; });
                continue;
            }
            if (served != request) {
                // A new start: open the device unless it still runs from before.
                const unsigned r = served = request;
                std::string why;
                bool ok = stream.isOpen();
                if (!ok) {
                    lock.unlock();
                    ok = stream.open(path, why);
                    lock.lock();
                }
                if (ok)
                    reports.push_back({Kind::opened, r, stream.width(), stream.height(), ""});
                else
                    reports.push_back({Kind::failed, r, 0, 0, why});
                lastPicture = std::chrono::steady_clock::now();
                stallReported = false;
                continue;
            }
            if (!stream.isOpen()) {
                // Failed or broken: wait for the next start or stop, never retry alone.
                wake.wait(lock, [&] { return quit || served != request || !want; });
                continue;
            }
            lock.unlock();
            std::string why;
            const Stream::Got got = stream.capture(back, why);
            if (got == Stream::Got::broken) stream.close();
            lock.lock();
            const auto now = std::chrono::steady_clock::now();
            if (got == Stream::Got::picture) {
                picture.swap(back);
                ++pictures;
                lastPicture = now;
                stallReported = false;
            } else if (got == Stream::Got::broken) {
                reports.push_back({Kind::lost, served, 0, 0, why});
            } else if (!stallReported &&
                       std::chrono::duration<double>(now - lastPicture).count() > kStallSeconds) {
                reports.push_back({Kind::lost, served, 0, 0, "no picture for five seconds"});
                stallReported = true;
            }
        }
        lock.unlock();
        stream.close();
    }
};

class V4L2Camera final : public Camera {
public:
    explicit V4L2Camera(std::string dir) : dir_(std::move(dir)) {}
    ~V4L2Camera() override {
        for (auto& [id, d] : devices_) {
            {
                std::lock_guard<std::mutex> lock(d->m);
                d->quit = true;
            }
            d->wake.notify_all();
        }
        for (auto& [id, d] : devices_)
            if (d->thread.joinable()) d->thread.join();
    }

    const char* backendName() const override { return "v4l2"; }

    std::vector<CameraDevice> devices() override {
        std::vector<CameraDevice> list;
        for (auto& [n, path] : videoNodes(dir_))
            if (NodeLook look = lookAt(path); look.kind == NodeLook::Kind::camera)
                list.push_back({path, look.name});
        return list;
    }
    bool permissionGranted() const override { return true; }

protected:
    void askPermission() override { answerPermission(true); }

    void open(const CameraDevice& device) override {
        Device& d = deviceFor(device.id);
        {
            std::lock_guard<std::mutex> lock(d.m);
            d.want = true;
            ++d.request;
        }
        d.wake.notify_all();
    }

    CameraCheck look() override {
        CameraCheck check;
        std::string refused;
        for (auto& [n, path] : videoNodes(dir_)) {
            const NodeLook look = lookAt(path);
            if (look.kind == NodeLook::Kind::camera) ++check.usable;
            if (look.kind == NodeLook::Kind::unopenable && refused.empty()) refused = look.why;
        }
        if (check.usable > 0)
            check.outcome = CameraCheck::Outcome::usable;
        else if (!refused.empty())
            check = {CameraCheck::Outcome::unopenable, 0, refused};
        else
            check.why = "there is no camera";
        return check;
    }

    void close(const std::string& id) override {
        auto it = devices_.find(id);
        if (it == devices_.end()) return;
        Device& d = *it->second;
        {
            std::lock_guard<std::mutex> lock(d.m);
            d.want = false;
            ++d.request;
            d.reports.clear();
        }
        d.wake.notify_all();
    }

    void poll() override {
        for (auto& [id, d] : devices_) {
            std::vector<Device::Report> reports;
            unsigned request = 0;
            {
                std::lock_guard<std::mutex> lock(d->m);
                reports.swap(d->reports);
                request = d->request;
                ui::Texture* tex = target(id);
                SDL_Surface* s = tex ? tex->surface() : nullptr;
                if (s && d->pictures != d->copied && d->picture.size() == std::size_t(s->w) * s->h * 4) {
                    for (int y = 0; y < s->h; ++y)
                        std::memcpy(static_cast<std::uint8_t*>(s->pixels) + std::size_t(y) * s->pitch,
                                    d->picture.data() + std::size_t(y) * s->w * 4, std::size_t(s->w) * 4);
                    d->copied = d->pictures;
                    tex->markDirty();
                }
            }
            for (const Device::Report& r : reports) {
                if (r.request != request) continue; // answers a start that was stopped since
                switch (r.kind) {
                case Device::Kind::opened: opened(id, r.w, r.h); break;
                case Device::Kind::failed: failed(id, r.why); break;
                case Device::Kind::lost: lost(id, r.why); break;
                }
            }
        }
    }

private:
    Device& deviceFor(const std::string& path) {
        auto& d = devices_[path];
        if (!d) {
            d = std::make_unique<Device>();
            d->path = path;
            d->thread = std::thread([dev = d.get()] { dev->run(); });
        }
        return *d;
    }

    std::string dir_;
    std::map<std::string, std::unique_ptr<Device>> devices_;
};

} // namespace

std::unique_ptr<Camera> makeV4L2Camera(const std::string& dir) { return std::make_unique<V4L2Camera>(dir); }

} // namespace engine::services

#else // a build without libv4l2

namespace engine::services {

std::unique_ptr<Camera> makeV4L2Camera(const std::string&) { return makeNoCamera(); }

} // namespace engine::services

#endif
