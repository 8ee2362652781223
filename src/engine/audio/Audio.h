#pragma once
// Audio over SDL2_mixer: clips, one mixer channel per audio source, a listener and a
// master volume that scales the whole output. Without an open audio device (a
// failing or absent device) everything still works and plays silence.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/Component.h"

struct Mix_Chunk;

namespace engine::audio {

class AudioClip : public std::enable_shared_from_this<AudioClip> {
public:
    /// A decoded clip (owns `chunk`), or, with a null chunk and a path, one that is
    /// decoded from `path` when first played or ahead of that by decodeAhead().
    AudioClip(std::string name, Mix_Chunk* chunk, std::string path = "");
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    /// Decodes a file (WAV, Ogg …) now; null, with a log line, when it cannot.
    /// Without an open device the clip is decoded when first played with one.
    static std::shared_ptr<AudioClip> load(const std::string& path);
    /// A clip decoded from `bytes` (WAV, Ogg …) on the same path as a file's: now while
    /// the device is open (null, with a log line, when it cannot be), else when first
    /// played with one. `origin` says where the bytes came from in log lines; the
    /// bytes are let go once decoded.
    static std::shared_ptr<AudioClip> fromMemory(std::string name, std::vector<std::uint8_t> bytes,
                                                 std::string origin);
    /// A clip decoded on first use: loading a whole folder stays fast.
    static std::shared_ptr<AudioClip> onDemand(const std::string& path);
    /// A parent's recording in place of `shipped`, decoded like onDemand(); when it
    /// cannot be decoded, or decodes longer than the recording bounds allow (logged
    /// once, on first play), `shipped` plays instead.
    static std::shared_ptr<AudioClip> recording(const std::string& path, std::shared_ptr<AudioClip> shipped);
    const std::string& name() const { return name_; }
    float length() const; // seconds; decodes
    /// The samples in the device's format; decodes on first use (at once, on this
    /// thread, unless the background worker is decoding it right now). Null without
    /// a device or when the file cannot be decoded (logged once).
    Mix_Chunk* chunk() const;
    /// Queues the decode on the background worker; a clip played first is decoded
    /// by its player and skipped there. Only while the device is open.
    void decodeAhead();
    /// Whether the background worker decoded it (rather than its first play).
    bool decodedAhead() const;

private:
    /// Decodes unless done; the caller holds decoding_.
    void decodeLocked(bool ahead) const;

    std::string name_;
    std::string path_;                                               // the file, or where the bytes came from
    mutable std::shared_ptr<const std::vector<std::uint8_t>> bytes_; // decoded in place of the file
    mutable std::mutex decoding_; // the worker and the main thread both decode
    mutable Mix_Chunk* chunk_;
    mutable bool tried_ = false, failureLogged_ = false, ahead_ = false;
    mutable std::string error_;
    std::shared_ptr<AudioClip> fallback_; // plays when this one cannot
    bool bounded_ = false;                // held to the recording bounds
};

using ClipPtr = std::shared_ptr<AudioClip>;

/// Every clip in a folder, by file name without extension, decoded in the background
/// (or on first use, whichever comes first). Files of the same name under `overrideDir` (a parent's own
/// recordings) replace the shipped ones, decoded in the background too; one beyond the recording bounds
/// or that cannot be decoded leaves the shipped clip. Each entry of `overrideDir` that is not used is
/// logged once with the reason.
std::map<std::string, ClipPtr> loadFolder(const std::string& dir, const std::string& overrideDir = "");

/// Opens the device: 44.1 kHz, 16-bit stereo, a buffer of at most 512 frames. False,
/// with a log line, when no device could be opened.
bool openDevice();
/// Leaves the opening to the first use that needs the device (a sound played, a
/// clip decoded now) or to openDevice(), so that the start need not wait for the
/// mixer; clips asked to decode ahead meanwhile are queued once it opens.
void openDeviceOnFirstUse();
void closeDevice();
/// Whether the device is open; opens one left to its first use.
bool deviceOpen();
/// Scales every channel (0..1).
void setMasterVolume(float v);
float masterVolume();

/// Headless runs outpace real time, so the mixer would still be playing a clip long
/// after the game's clock has passed its end, and which channel is free would depend
/// on how busy the machine is. With the game clock on, a one-shot sounds for its
/// length in unscaled game time: it counts as playing until then and is halted then.
void useGameClock(bool on);
/// For headless runs: when the mix goes to a file (SDL's disk driver, which writes in
/// real time) and the game clock is on, every frame waits until the mix has reached
/// the game's time, so that the recording is what a listener would have heard. Off
/// with any other driver, where nobody listens to the mix.
void paceToRecording(bool on);

/// Reported when a clip really starts or stops on a channel; kind is the source's
/// label ("se", "voice", "bgm" …).
using PlaybackListener = std::function<void(const std::string& action, const std::string& kind,
                                            const std::string& clip, int channel)>;
void setPlaybackListener(PlaybackListener l);
/// Delivers the stops the mixer reported since the last call (main thread); every
/// world with audio sources calls it once a frame in its scheduled phase.
void pollFinished();

/// One mixer channel of its own, for as long as the source exists.
class AudioSource : public Component {
public:
    AudioSource();
    ~AudioSource() override;
    AudioSource(const AudioSource&) = delete;
    AudioSource& operator=(const AudioSource&) = delete;

    ClipPtr clip;
    bool loop = false;
    bool playOnAwake = true;
    /// Label used in the playback reports.
    std::string kind = "se";

    const char* typeName() const override { return "AudioSource"; }
    void awake() override;
    void onDestroy() override;

    float volume() const { return volume_; }
    void setVolume(float v);
    void play();
    /// Plays `c` once on this source's channel, `volumeScale` times as loud as the
    /// source's volume (up to kMaxVolumeScale, which may be above 1).
    void playOneShot(const ClipPtr& c, float volumeScale = 1);
    /// Changes the scale of the one-shot that sounds now.
    void setVolumeScale(float volumeScale);
    float volumeScale() const { return scale_; }
    /// The volume times the one-shot's scale: what the channel adds into the mix.
    float gain() const { return volume_ * scale_; }
    static constexpr float kMaxVolumeScale = 4;
    void stop();
    void pause();
    void unPause();
    /// Sounding now (a paused source counts as not playing).
    bool isPlaying() const;
    int channel() const { return channel_; }
    /// With the game clock on: halts a one-shot whose game time has run out. The
    /// audio pump calls it once a frame.
    void endIfDue();

private:
    void startClip(const ClipPtr& c, bool looping);
    /// Game time still to sound with the game clock on; negative: not timed.
    double timedLeft() const;
    int channel_ = -1;
    ClipPtr sounding_; // the mixer reads its samples while it plays
    float volume_ = 1;
    float scale_ = 1; // of the current one-shot
    bool paused_ = false;
    double gameEnd_ = -1;    // unscaled game time at which a timed one-shot ends
    double pausedLeft_ = -1; // what was left of it when paused
};

class AudioListener : public Component {
public:
    const char* typeName() const override { return "AudioListener"; }
};

} // namespace engine::audio
