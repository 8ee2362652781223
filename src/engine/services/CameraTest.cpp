// The synthetic test camera of --camera test: two devices whose pictures move and
// differ at a glance (warm colours and "CAMERA 1", cool colours and "CAMERA 2"),
// 320 x 240 at 20 pictures a second. Drawn by the pump on the main thread from the
// frame's clock, so a headless run with a fixed frame time sees the same pictures.
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>

#include "engine/core/Time.h"
#include "engine/services/CameraBackends.h"

namespace engine::services {
namespace {

constexpr int kWidth = 320, kHeight = 240;
constexpr double kPicturesPerSecond = 20;

struct Rgb {
    std::uint8_t r, g, b;
};

// Hue in degrees, full saturation, brightness v (0..1).
Rgb hue(float h, float v) {
    h = std::fmod(h, 360.0f);
    if (h < 0) h += 360;
    const float c = v, x = c * (1 - std::fabs(std::fmod(h / 60, 2.0f) - 1));
    float r = 0, g = 0, b = 0;
    switch (int(h / 60)) {
    case 0: r = c, g = x; break;
    case 1: r = x, g = c; break;
    case 2: g = c, b = x; break;
    case 3: g = x, b = c; break;
    case 4: r = x, b = c; break;
    default: r = c, b = x; break;
    }
    return {std::uint8_t(r * 255), std::uint8_t(g * 255), std::uint8_t(b * 255)};
}

// A 5 x 7 pixel font for the labels, one string a row.
const char* glyph(char ch) {
    static const std::map<char, const char*> font = {
        {'C', " ### #   ##    #    #    #   # ### "}, {'A', " ### #   ##   #######   ##   ##   #"},
        {'M', "#   ### ### # ## # ##   ##   ##   #"}, {'E', "######    #    #### #    #    #####"},
        {'R', "#### #   ##   ##### # #  #  # #   #"}, {'1', "  #   ##    #    #    #    #   ### "},
        {'2', " ### #   #    #   #   #   #   #####"}, {' ', "                                   "},
    };
    auto it = font.find(ch);
    return it == font.end() ? font.at(' ') : it->second;
}

class Painter {
public:
    explicit Painter(SDL_Surface& s) : s_(s) {}
    void put(int x, int y, Rgb c) {
        if (x < 0 || y < 0 || x >= s_.w || y >= s_.h) return;
        auto* p = static_cast<std::uint8_t*>(s_.pixels) + y * s_.pitch + x * 4;
        p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = 255; // RGBA32 is bytes in that order
    }
    void box(int x0, int y0, int w, int h, Rgb c) {
        for (int y = y0; y < y0 + h; ++y)
            for (int x = x0; x < x0 + w; ++x)
                put(x, y, c);
    }
    void text(const std::string& s, int x, int y, int scale, Rgb c) {
        for (char ch : s) {
            const char* rows = glyph(ch);
            for (int gy = 0; gy < 7; ++gy)
                for (int gx = 0; gx < 5; ++gx)
                    if (rows[gy * 5 + gx] == '#') box(x + gx * scale, y + gy * scale, scale, scale, c);
            x += 6 * scale;
        }
    }

private:
    SDL_Surface& s_;
};

// One picture of device `n` at picture number `k`.
void paint(SDL_Surface& s, int n, long k) {
    Painter p(s);
    const float t = float(k / kPicturesPerSecond);
    const float base = n == 0 ? 0.0f : 190.0f; // warm or cool
    if (SDL_LockSurface(&s) != 0) return;
    for (int y = 0; y < s.h; ++y)
        for (int x = 0; x < s.w; ++x) {
            // Bands sweeping diagonally across, in a 70-degree slice of the hues.
            const float band = std::sin((x + (n == 0 ? y : -y)) * 0.04f - t * 3.0f);
            const float bright = 0.75f + 0.25f * std::sin(y * 0.05f + t * 2);
            p.put(x, y, hue(base + 35 + 35 * band, bright));
        }
    // A ball bouncing around, white on the first device, black on the second.
    const float bx = 40 + (s.w - 80) * (0.5f + 0.5f * std::sin(t * 1.7f + n));
    const float by = 60 + (s.h - 100) * std::fabs(std::sin(t * 2.3f));
    const Rgb ball = n == 0 ? Rgb{255, 255, 255} : Rgb{20, 20, 40};
    for (int y = -18; y <= 18; ++y)
        for (int x = -18; x <= 18; ++x)
            if (x * x + y * y <= 18 * 18) p.put(int(bx) + x, int(by) + y, ball);
    // Centred at the top, so that a picture cropped to a tall opening still shows it.
    const std::string label = "CAMERA " + std::to_string(n + 1);
    const int scale = 3, w = int(label.size()) * 6 * scale - scale, x = (s.w - w) / 2;
    p.box(x - 6, 8, w + 12, 7 * scale + 12, {0, 0, 0});
    p.text(label, x, 14, scale, {255, 255, 255});
    SDL_UnlockSurface(&s);
}

class TestCamera final : public Camera {
public:
    const char* backendName() const override { return "test"; }
    std::vector<CameraDevice> devices() override {
        return {{"test:0", "Test camera 1"}, {"test:1", "Test camera 2"}};
    }
    bool permissionGranted() const override { return true; }

protected:
    void askPermission() override { answerPermission(true); }
    void open(const CameraDevice& device) override {
        const int n = number(device.id);
        if (n < 0) return failed(device.id, "no such test camera");
        painted_[device.id] = -1;
        opened(device.id, kWidth, kHeight);
    }
    void close(const std::string& id) override { painted_.erase(id); }
    void poll() override {
        const long k = long(std::floor(Time::unscaledTime() * kPicturesPerSecond));
        for (auto& [id, last] : painted_) {
            ui::Texture* tex = target(id);
            if (!tex || !tex->surface() || last == k) continue;
            paint(*tex->surface(), number(id), k);
            tex->markDirty();
            last = k;
        }
    }

private:
    static int number(const std::string& id) {
        if (id == "test:0") return 0;
        if (id == "test:1") return 1;
        return -1;
    }
    std::map<std::string, long> painted_; // running devices: the picture number shown
};

} // namespace

std::unique_ptr<Camera> makeTestCamera() { return std::make_unique<TestCamera>(); }

} // namespace engine::services
