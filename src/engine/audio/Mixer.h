#pragma once
// What the audio sources share with the device: the channel registry, the volume
// rule and the record of what plays on each channel. Main thread only.
#include <functional>
#include <memory>
#include <string>

namespace engine::audio {
class AudioSource;
class AudioClip;
} // namespace engine::audio

namespace engine::audio::detail {

/// A channel for `source`, reusing one that a destroyed source gave back.
int acquireChannel(AudioSource& source);
void releaseChannel(int channel);
/// Calls fn for every live source.
void forEachSource(const std::function<void(AudioSource&)>& fn);
/// Sets the mixer volume of `channel` to the source volume times the master volume.
void applyVolume(int channel, float sourceVolume);
/// With the device left to its first use and not open yet: keeps `clip` to decode
/// ahead once it opens (true), rather than opening it now.
bool decodeOnceOpen(const std::shared_ptr<AudioClip>& clip);
/// Records that `clip` really started on `channel` and reports it.
void noteStarted(int channel, const std::string& kind, const std::string& clip);
/// With the game clock on and the mix recorded to a file: waits until the mix has
/// reached the game's time (once a frame, from the audio pump).
void keepPace();

} // namespace engine::audio::detail
