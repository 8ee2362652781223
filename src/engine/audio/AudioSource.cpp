#include <SDL_mixer.h>

#include <algorithm>

#include "engine/audio/Audio.h"
#include "engine/audio/Mixer.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine::audio {
namespace {
// Hands the mixer's stop reports to the main thread once a frame.
struct FinishedPump : WorldExtension {
    explicit FinishedPump(World& world) {
        world.addSystem(Phase::Scheduled, [] { pollFinished(); }, World::kOrderAudio);
    }
};
} // namespace

AudioSource::AudioSource() : channel_(detail::acquireChannel(*this)) {
    World::get().extension<FinishedPump>();
}

AudioSource::~AudioSource() {
    if (deviceOpen()) Mix_HaltChannel(channel_);
    detail::releaseChannel(channel_);
}

void AudioSource::awake() {
    if (playOnAwake && clip) play();
}

void AudioSource::onDestroy() { stop(); }

void AudioSource::setVolume(float v) {
    volume_ = std::clamp(v, 0.0f, 1.0f);
    detail::applyVolume(channel_, volume_);
}

void AudioSource::play() { start(clip, loop); }

void AudioSource::playOneShot(const ClipPtr& c) { start(c, false); }

void AudioSource::start(const ClipPtr& c, bool looping) {
    if (!c || !c->chunk() || !deviceOpen()) return;
    paused_ = false;
    detail::applyVolume(channel_, volume_);
    if (Mix_PlayChannel(channel_, c->chunk(), looping ? -1 : 0) < 0) {
        log::warning("audio: cannot play " + c->name() + ": " + Mix_GetError());
        return;
    }
    sounding_ = c;
    detail::noteStarted(channel_, kind, c->name());
}

void AudioSource::stop() {
    paused_ = false;
    if (deviceOpen()) Mix_HaltChannel(channel_);
}

void AudioSource::pause() {
    if (!isPlaying()) return;
    paused_ = true;
    Mix_Pause(channel_);
}

void AudioSource::unPause() {
    if (!paused_) return;
    paused_ = false;
    if (deviceOpen()) Mix_Resume(channel_);
}

bool AudioSource::isPlaying() const { return deviceOpen() && !paused_ && Mix_Playing(channel_) != 0; }

} // namespace engine::audio
