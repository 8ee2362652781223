#pragma once
// What the audio sources share with the device: the channel registry, the volume
// rule, the record of what plays on each channel and the bus they mix into. Main
// thread only.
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
/// Sets the gain of `channel` to the source's gain times the master volume.
void applyVolume(int channel, float sourceGain);
/// With the device left to its first use and not open yet: keeps `clip` to decode
/// ahead once it opens (true), rather than opening it now.
bool decodeOnceOpen(const std::shared_ptr<AudioClip>& clip);
/// Records that `clip` really started on `channel` and reports it.
void noteStarted(int channel, const std::string& kind, const std::string& clip);
/// With the game clock on and the mix recorded to a file: waits until the mix has
/// reached the game's time (once a frame, from the audio pump).
void keepPace();

// The float bus (Bus.cpp): every channel adds into it, a limiter keeps its peaks
// under the ceiling, and only then does it become the 16-bit output.
/// Starts mixing through the bus; call once the device is open.
void busOpened();
/// Before the device closes.
void busClosing();
/// Call before every play on `channel`: halts what it still plays and routes it
/// through the bus (the mixer drops a channel's route whenever it stops).
void routeThroughBus(int channel);
/// The linear gain with which `channel` adds into the bus.
void setBusGain(int channel, float gain);
/// Seconds of output mixed since the device opened.
double mixedSeconds();

} // namespace engine::audio::detail
