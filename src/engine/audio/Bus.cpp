// The mix in floating point. SDL_mixer adds each channel into the 16-bit output with
// saturation, so a pile of loud sounds clips before anything could lower it. Instead
// every channel passes through an effect of ours that adds its samples, scaled by
// its gain, into a float bus and leaves silence for the mixer to add; once all
// channels are in, the post-mix hook limits the bus and writes it to the output.
//
// SDL_mixer removes a channel's effects whenever the channel stops, so the effect is
// registered again before every play, on a halted channel (playing on a busy channel
// would stop the old sound and drop the effect after we registered it).
//
// The mixer's thread runs the effect and the hook inside its callback; the main
// thread only sets gains (atomics) and registers effects through the mixer, which
// locks its callback out while it does.
#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <deque>
#include <memory>
#include <vector>

#include "engine/audio/Limiter.h"
#include "engine/audio/Mixer.h"
#include "engine/core/Log.h"

namespace engine::audio::detail {
namespace {

struct Tap {
    std::atomic<float> gain{1};
    long long pass = -1; // the callback whose samples `offset` counts (mixer thread)
    int offset = 0;      // samples this channel added in that callback
};

struct Bus {
    bool on = false;
    int rate = 44100, channels = 2;
    std::deque<Tap> taps; // by channel; a deque never moves what it holds
    std::unique_ptr<Limiter> limiter;
    std::vector<float> sum;         // the callback's bus, full scale ±1 (mixer thread)
    std::atomic<long long> pass{0}; // callbacks mixed
    std::atomic<std::uint64_t> frames{0};
};

// Never destroyed: the mixer thread may still run while statics are torn down.
Bus& bus() {
    static Bus* b = new Bus;
    return *b;
}

Tap& tap(int channel) {
    Bus& b = bus();
    while (static_cast<int>(b.taps.size()) <= channel)
        b.taps.emplace_back();
    return b.taps[channel];
}

void SDLCALL addToBus(int /*channel*/, void* stream, int len, void* udata) {
    Bus& b = bus();
    Tap& t = *static_cast<Tap*>(udata);
    const long long pass = b.pass.load(std::memory_order_relaxed);
    if (t.pass != pass) {
        t.pass = pass;
        t.offset = 0;
    }
    const auto* in = static_cast<const std::int16_t*>(stream);
    const int n = len / 2;
    const std::size_t end = std::size_t(t.offset) + std::size_t(n);
    if (b.sum.size() < end) b.sum.resize(end, 0.0f);
    const float g = t.gain.load(std::memory_order_relaxed) / 32768.0f;
    float* out = b.sum.data() + t.offset;
    for (int i = 0; i < n; ++i)
        out[i] += static_cast<float>(in[i]) * g;
    std::memset(stream, 0, std::size_t(len));
    t.offset += n;
}

void SDLCALL limitBus(void* /*udata*/, Uint8* stream, int len) {
    Bus& b = bus();
    auto* out = reinterpret_cast<std::int16_t*>(stream);
    const int n = len / 2;
    if (b.sum.size() < std::size_t(n)) b.sum.resize(n, 0.0f);
    // What the mixer added itself: a channel that played without the bus.
    for (int i = 0; i < n; ++i)
        b.sum[i] += static_cast<float>(out[i]) / 32768.0f;
    b.limiter->process(b.sum.data(), n / b.channels);
    for (int i = 0; i < n; ++i)
        out[i] = static_cast<std::int16_t>(std::lrint(std::clamp(b.sum[i], -1.0f, 1.0f) * 32767.0f));
    std::fill(b.sum.begin(), b.sum.end(), 0.0f);
    b.pass.fetch_add(1, std::memory_order_relaxed);
    b.frames.fetch_add(std::uint64_t(n / b.channels), std::memory_order_release);
}

} // namespace

void busOpened() {
    Bus& b = bus();
    Uint16 format = 0;
    if (Mix_QuerySpec(&b.rate, &format, &b.channels) == 0 || format != AUDIO_S16SYS || b.channels < 1) {
        log::warning("audio: the device is not 16-bit; sounds are mixed without the limiter");
        return;
    }
    b.limiter = std::make_unique<Limiter>(b.rate, b.channels);
    b.sum.assign(std::size_t(4096) * b.channels, 0.0f);
    b.frames.store(0);
    b.on = true;
    Mix_SetPostMix(limitBus, nullptr);
}

void busClosing() {
    Bus& b = bus();
    if (!b.on) return;
    Mix_SetPostMix(nullptr, nullptr);
    b.on = false;
}

void routeThroughBus(int channel) {
    if (!bus().on) return;
    if (Mix_Playing(channel)) Mix_HaltChannel(channel);
    Mix_UnregisterEffect(channel, addToBus); // left by a play that failed; usually none
    if (Mix_RegisterEffect(channel, addToBus, nullptr, &tap(channel)) == 0)
        log::warning("audio: channel " + std::to_string(channel) + " plays unlimited: " + Mix_GetError());
}

void setBusGain(int channel, float gain) { tap(channel).gain.store(gain, std::memory_order_relaxed); }

double mixedSeconds() {
    const Bus& b = bus();
    return double(b.frames.load(std::memory_order_acquire)) / b.rate;
}

} // namespace engine::audio::detail
