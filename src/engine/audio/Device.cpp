#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/Mixer.h"
#include "engine/core/Background.h"
#include "engine/core/Log.h"
#include "engine/core/Threads.h"
#include "engine/core/Time.h"

namespace engine::audio {
namespace {

struct Playing {
    std::string kind;
    std::string clip;
};

struct State {
    bool open = false;
    bool initedSdlAudio = false;
    bool failureLogged = false;
    bool onFirstUse = false;                              // opens when first needed
    std::vector<std::weak_ptr<AudioClip>> decodeWhenOpen; // asked to decode ahead before that
    float master = 1;
    bool pace = false;      // frames wait for a recorded mix
    bool recording = false; // the mix goes to a file
    double openedAt = 0;    // game time at the opening
    PlaybackListener listener;
    // Grows together with `playing` and never shrinks, so an index remains valid as a channel
    // number.
    std::vector<AudioSource*> sources;        // by channel; null when free
    std::vector<std::deque<Playing>> playing; // by channel, oldest first
    // Filled by the mixer on its own thread (or inside a halt on ours).
    std::mutex finishedMutex;
    std::vector<int> finished;
};

// Never destroyed: the mixer thread may still report while statics are torn down.
State& state() {
    static State* s = new State;
    return *s;
}

// Must not call back into SDL_mixer or the listener from here, since this can run on the mixer's
// thread; it only queues the number.
void onChannelFinished(int channel) {
    State& s = state();
    std::lock_guard<std::mutex> lock(s.finishedMutex);
    s.finished.push_back(channel);
}

void report(const char* action, const Playing& p, int channel) {
    if (state().listener) state().listener(action, p.kind, p.clip, channel);
}

bool failOpen(const std::string& why) {
    State& s = state();
    if (!s.failureLogged) log::error("audio: no sound device (" + why + "); everything plays silence");
    s.failureLogged = true;
    // SDL's audio goes too, whoever started it: a failure is not retried, and its ALSA
    // backend would look for sound cards every five seconds for the rest of the run.
    if (SDL_WasInit(SDL_INIT_AUDIO)) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    s.initedSdlAudio = false;
    return false;
}
} // namespace

bool openDevice() {
    State& s = state();
    if (s.open) return true;
    const bool wasLeft = s.onFirstUse;
    s.onFirstUse = false; // one attempt: a failure is not retried at every use
    std::vector<std::weak_ptr<AudioClip>> waiting;
    waiting.swap(s.decodeWhenOpen);
    if (!SDL_WasInit(SDL_INIT_AUDIO)) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return failOpen(SDL_GetError());
        s.initedSdlAudio = true;
    }
    if ((Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG) == 0)
        log::warning(std::string("audio: no Ogg Vorbis decoder (") + Mix_GetError() + ")");
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 512) != 0) {
        std::string why = Mix_GetError();
        Mix_Quit();
        return failOpen(why);
    }
    Mix_AllocateChannels(static_cast<int>(s.sources.size()));
    Mix_ChannelFinished(onChannelFinished);
    detail::busOpened();
    s.open = true;
    const char* driver = SDL_GetCurrentAudioDriver();
    s.recording = driver && std::strcmp(driver, "disk") == 0;
    s.openedAt = Time::unscaledTime();
    // When it opens depends on the machine's speed; a recording's start is told by this line.
    if (wasLeft) log::debug("audio: the device is open");
    for (std::size_t ch = 0; ch < s.sources.size(); ++ch)
        if (s.sources[ch]) detail::applyVolume(static_cast<int>(ch), s.sources[ch]->gain());
    for (const auto& weak : waiting)
        if (auto clip = weak.lock()) clip->decodeAhead();
    return true;
}

void openDeviceOnFirstUse() {
    if (!state().open) state().onFirstUse = true;
}

void closeDevice() {
    State& s = state();
    if (!s.open) return;
    // Decoding ahead needs the open device; the queued rest decodes on first play.
    background::stop();
    Mix_HaltChannel(-1);
    pollFinished();
    Mix_ChannelFinished(nullptr);
    detail::busClosing();
    Mix_CloseAudio();
    Mix_Quit();
    if (s.initedSdlAudio) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    s.initedSdlAudio = false;
    s.open = false;
    for (auto& q : s.playing)
        q.clear();
}

// Not a plain query: after openDeviceOnFirstUse() the first call makes the one attempt to open the
// device.
bool deviceOpen() {
    State& s = state();
    if (!s.open && s.onFirstUse) openDevice();
    return s.open;
}

void setMasterVolume(float v) {
    State& s = state();
    s.master = std::clamp(v, 0.0f, 1.0f);
    for (std::size_t ch = 0; ch < s.sources.size(); ++ch)
        if (s.sources[ch]) detail::applyVolume(static_cast<int>(ch), s.sources[ch]->gain());
}

float masterVolume() { return state().master; }

void paceToRecording(bool on) { state().pace = on; }

void setPlaybackListener(PlaybackListener l) { state().listener = std::move(l); }

void pollFinished() {
    State& s = state();
    std::vector<int> done;
    {
        std::lock_guard<std::mutex> lock(s.finishedMutex);
        // Swapped out so that the listener runs without the lock; a listener that halts a channel
        // re-enters onChannelFinished(), which takes the same mutex.
        done.swap(s.finished);
    }
    for (int ch : done) {
        if (ch < 0 || ch >= static_cast<int>(s.playing.size()) || s.playing[ch].empty()) continue;
        // If B replaces A on channel 3, the queue is {A, B} and one 3 is reported: A is popped,
        // and B waits for its own report.
        Playing p = std::move(s.playing[ch].front());
        s.playing[ch].pop_front();
        report("stop", p, ch);
    }
}

namespace detail {

int acquireChannel(AudioSource& source) {
    State& s = state();
    auto free = std::find(s.sources.begin(), s.sources.end(), nullptr);
    if (free != s.sources.end()) {
        *free = &source;
        return static_cast<int>(free - s.sources.begin());
    }
    s.sources.push_back(&source);
    s.playing.resize(s.sources.size());
    if (s.open) Mix_AllocateChannels(static_cast<int>(s.sources.size()));
    return static_cast<int>(s.sources.size()) - 1;
}

// Leaves the channel's `playing` queue alone, so the stop from a destroyed source's last halt can
// still be reported with its clip.
void releaseChannel(int channel) {
    State& s = state();
    if (channel >= 0 && channel < static_cast<int>(s.sources.size())) s.sources[channel] = nullptr;
}

// fn must not create sources: growing the vector would invalidate this loop. Destroying one only
// nulls its slot.
void forEachSource(const std::function<void(AudioSource&)>& fn) {
    for (AudioSource* s : state().sources)
        if (s) fn(*s);
}

void applyVolume(int channel, float sourceGain) {
    const float gain = sourceGain * state().master;
    setBusGain(channel, gain);
    if (!state().open) return;
    // The mixer's own volume (used only where a channel misses the bus) stops at 1.
    Mix_Volume(channel, static_cast<int>(std::lround(std::min(gain, 1.0f) * MIX_MAX_VOLUME)));
}

bool decodeOnceOpen(const std::shared_ptr<AudioClip>& clip) {
    State& s = state();
    if (s.open || !s.onFirstUse) return false;
    s.decodeWhenOpen.push_back(clip);
    return true;
}

void keepPace() {
#ifndef ELEVATOR_NO_THREADS
    State& s = state();
    if (!s.pace || !s.open || !s.recording) return;
    const double due = Time::unscaledTime() - s.openedAt;
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (mixedSeconds() < due) {
        if (std::chrono::steady_clock::now() > giveUp) {
            log::warning("audio: the recorded mix stopped moving; frames no longer wait for it");
            s.pace = false;
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
#endif
}

void noteStarted(int channel, const std::string& kind, const std::string& clip) {
    Playing p{kind, clip};
    report("play", p, channel);
    // A very short clip may already have ended on the mixer's thread; its number waits in
    // `finished` until the next poll, which finds this entry.
    state().playing[channel].push_back(std::move(p));
}

} // namespace detail
} // namespace engine::audio
