/*
 * Plays clips for an AudioSource on the one mixer channel it holds from construction to
 * destruction. play() and playOneShot() set the volume scale and share startClip(), which routes
 * the channel through the bus and starts it. With the game clock on, a non-looping sound also gets
 * an end in game time, and a per-frame system halts it then.
 */
#include <SDL_mixer.h>

#include <algorithm>

#include "engine/audio/Audio.h"
#include "engine/audio/Mixer.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace engine::audio {
namespace {
bool& gameClock() {
    static bool on = false;
    return on;
}

// Lets a recorded mix catch up with the game, ends the one-shots whose game time ran
// out, then hands the mixer's stop reports to the main thread, once a frame.
struct FinishedPump : WorldExtension {
    explicit FinishedPump(World& world) {
        world.addSystem(
            Phase::Scheduled,
            [] {
                // Halts made by endIfDue() queue their stop reports at once, so polling last
                // delivers them in the same frame.
                detail::keepPace();
                detail::forEachSource([](AudioSource& s) { s.endIfDue(); });
                pollFinished();
            },
            World::kOrderAudio);
    }
};
} // namespace

void useGameClock(bool on) { gameClock() = on; }

AudioSource::AudioSource() : channel_(detail::acquireChannel(*this)) {
    World::get().extension<FinishedPump>();
}

AudioSource::~AudioSource() {
    // Halt before release: a released channel can go to the next source created.
    if (deviceOpen()) Mix_HaltChannel(channel_);
    detail::releaseChannel(channel_);
}

void AudioSource::awake() {
    if (playOnAwake && clip) play();
}

void AudioSource::onDestroy() { stop(); }

void AudioSource::setVolume(float v) {
    volume_ = std::clamp(v, 0.0f, 1.0f);
    detail::applyVolume(channel_, gain());
}

void AudioSource::setVolumeScale(float s) {
    scale_ = std::clamp(s, 0.0f, kMaxVolumeScale);
    detail::applyVolume(channel_, gain());
}

void AudioSource::play() {
    scale_ = 1;
    startClip(clip, loop);
}

void AudioSource::playOneShot(const ClipPtr& c, float volumeScale) {
    scale_ = std::clamp(volumeScale, 0.0f, kMaxVolumeScale);
    startClip(c, false);
}

void AudioSource::startClip(const ClipPtr& c, bool looping) {
    // deviceOpen() can itself open a device left to first use, so a missing clip is ruled out
    // first.
    if (!c || !c->chunk() || !deviceOpen()) return;
    paused_ = false;
    detail::applyVolume(channel_, gain());
    detail::routeThroughBus(channel_);
    if (Mix_PlayChannel(channel_, c->chunk(), looping ? -1 : 0) < 0) {
        log::warning("audio: cannot play " + c->name() + ": " + Mix_GetError());
        return;
    }
    sounding_ = c;
    // Started at 10 s, a 2.5 s clip ends at 12.5; -1 means no timed end.
    gameEnd_ = gameClock() && !looping ? Time::unscaledTime() + c->length() : -1;
    pausedLeft_ = -1;
    detail::noteStarted(channel_, kind, c->name());
}

void AudioSource::stop() {
    paused_ = false;
    gameEnd_ = pausedLeft_ = -1;
    if (deviceOpen()) Mix_HaltChannel(channel_);
}

void AudioSource::pause() {
    if (!isPlaying()) return;
    pausedLeft_ = timedLeft();
    paused_ = true;
    Mix_Pause(channel_);
}

void AudioSource::unPause() {
    if (!paused_) return;
    paused_ = false;
    // An end at 12 paused at 10.5 leaves 1.5; resumed at 20, it becomes 21.5.
    if (pausedLeft_ >= 0) gameEnd_ = Time::unscaledTime() + pausedLeft_;
    pausedLeft_ = -1;
    if (deviceOpen()) Mix_Resume(channel_);
}

double AudioSource::timedLeft() const {
    // Clamping at 0 keeps an overdue sound distinct from an untimed one.
    return gameEnd_ < 0 ? -1 : std::max(0.0, gameEnd_ - Time::unscaledTime());
}

bool AudioSource::isPlaying() const {
    if (!deviceOpen() || paused_) return false;
    if (gameEnd_ >= 0) return Time::unscaledTime() < gameEnd_;
    return Mix_Playing(channel_) != 0;
}

void AudioSource::endIfDue() {
    if (paused_ || gameEnd_ < 0 || Time::unscaledTime() < gameEnd_) return;
    gameEnd_ = -1;
    if (deviceOpen()) Mix_HaltChannel(channel_);
}

} // namespace engine::audio
