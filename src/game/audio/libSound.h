#pragma once
// The one owner of all sound output: a looping background channel (the hum of the
// travelling car) and a pool of one-shot channels shared by effects and voices,
// clips found by name in three folders, the two stored volumes, and the
// background fades, advanced once a frame in every scene.
#include <map>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/Ref.h"
#include "game/toolkit/libSingle.h"

class libSound : public libSingle<libSound> {
public:
    static constexpr const char* BGM_PATH = "Audio/BGM";
    static constexpr const char* SE_PATH = "Audio/SE";
    static constexpr const char* VOICE_PATH = "Audio/voice";
    static constexpr const char* BGM_VOLUME_KEY = "BGM_VOLUME_KEY";
    static constexpr const char* SE_VOLUME_KEY = "SE_VOLUME_KEY";
    static constexpr float BGM_VOLUME_DEFULT = 1.0f;
    static constexpr float SE_VOLUME_DEFULT = 1.0f;
    static constexpr float BGM_FADE_SPEED_RATE_HIGH = 0.9f; ///< volume per second
    static constexpr float BGM_FADE_SPEED_RATE_LOW = 0.3f;  ///< volume per second
    static constexpr int SE_SOURCE_NUM = 10;
    /// An effect asked for again in the frame in which it started does not start again:
    /// copies started together add up in phase, so ten fingers landing at once would
    /// be 20 dB louder than one. The one that sounds grows instead, by the square root
    /// of the count as separate taps would, up to this gain (+3 dB), at which the touch
    /// sound peaks no higher than the quietest picture name.
    static constexpr float SE_STACK_GAIN_MAX = 1.41f;
    /// Picture names are said one at a time. A name waits at most this long (seconds)
    /// for the one before it to end, and is dropped after that, its picture being on
    /// its way out; a newer name takes the place of one still waiting.
    static constexpr float VOICE_WAIT_MAX = 0.4f;

    const char* typeName() const override { return "libSound"; }
    void awake() override;
    /// Advances the running background fade.
    void update() override;

    /// Builds the channels and loads the clip maps.
    void init();

    /// An effect now (delay <= 0) or after `delay` seconds of game time.
    void PlaySE(const std::string& seName, float delay);
    /// An effect now on the first idle channel of the pool; dropped when all are busy.
    /// Asked for again in the frame it started, it only grows louder (SE_STACK_GAIN_MAX).
    void push_PlaySE(const std::string& _se_name);
    /// The delayed half of PlaySE.
    void DelayPlaySE(const std::string& seName);
    /// An effect on the first idle channel, whose volume becomes `vol` from then on.
    void PlaySE_V(const std::string& seName, float vol, bool last_f);
    /// Stops the channel last used by PlaySE_V if it still sounds.
    void stopSE_L();
    /// A voice after `delay` seconds, always on a later frame, once no other voice
    /// sounds (VOICE_WAIT_MAX).
    void PlayVoice(const std::string& vName, float delay);
    /// The delayed half of PlayVoice: says the voice now or lets it wait.
    void DelayPlayVoice(const std::string& vName);

    /// Starts the background clip, or fades the current one out and then starts it.
    void PlayBGM(const std::string& bgmName, float fadeSpeedRate);
    void FadeOutBGM(float fadeSpeedRate, bool stop_bgm);
    void StopBGM();
    void PauseBGM();
    void FadeInBGM(float fadeSpeedRate);
    void FadeInBGM_UnPause(float fadeSpeedRate);
    /// Applies both volumes and writes them to the preference store.
    void ChangeVolume(float BGMVolume, float SEVolume);
    void ChangeVolumeBGM(float BGMVolume);

    // ---- state, in this order ----
    float _bgmFadeSpeedRate = BGM_FADE_SPEED_RATE_HIGH;
    std::string _nextBGMName;
    /// The effect last asked for with a delay; every delayed call plays its own name.
    std::string _nextSEName;
    /// The voice last asked for; every delayed call plays its own name.
    std::string _nextVName;
    bool _isFadeOut = false;
    bool _isFadeIn = false;
    float _fadeinVol = 1.0f;
    bool _isFadeStop = false;
    engine::Ref<engine::audio::AudioSource> _bgmSource;
    std::vector<engine::Ref<engine::audio::AudioSource>> _seSourceList;
    std::map<std::string, engine::audio::ClipPtr> _bgmDic;
    std::map<std::string, engine::audio::ClipPtr> _seDic;
    std::map<std::string, engine::audio::ClipPtr> _voiceDic;
    engine::Ref<engine::audio::AudioSource> _seSource_last;

private:
    /// The effect that started this frame under a name, and how often it was asked for.
    struct Stack {
        engine::Ref<engine::audio::AudioSource> source;
        int count;
    };
    std::map<std::string, Stack> _stacks;
    long _stackFrame = -1;
    /// The channel saying a voice, the voice waiting for it and until when it may wait
    /// (game time).
    engine::Ref<engine::audio::AudioSource> _voiceSource;
    engine::audio::ClipPtr _waitingVoice;
    double _waitingUntil = 0;

    /// Reads the three clip folders (the parents' own recordings included) into the maps.
    void loadClipFolders();
    /// Says the waiting voice if it may start now, drops it once it has waited too long.
    void sayWaitingVoice();
    bool voiceSounding() const;
    engine::audio::AudioSource* idleSource() const;
    /// Plays `clip` once on the first idle channel of the pool, labelled `kind`.
    engine::audio::AudioSource* playOnPool(const engine::audio::ClipPtr& clip, const char* kind);
    /// The clip of that name, or null after the missing-clip line ("SE" or "BGM").
    static engine::audio::ClipPtr find(const std::map<std::string, engine::audio::ClipPtr>& dic,
                                       const std::string& name, const char* what);
    static float storedBgmVolume();
};
