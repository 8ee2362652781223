/*
 * Plays music on one looping source, and effects and voices on a shared pool of further sources.
 * init builds the sources and the clip maps that the play calls search by name. The fade calls
 * only set flags and a speed; update does the fading frame by frame, changes to the next track
 * after a fade-out, and retries a voice that found no free place. Volumes come from the
 * preferences and are checked before use.
 */
#include "game/audio/libSound.h"

#include <algorithm>
#include <cmath>

#include "engine/app/LateAssets.h"
#include "engine/app/Paths.h"
#include "engine/app/Prefs.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/routine/Routine.h"
#include "game/toolkit/FloatText.h"
#include "game/toolkit/libGame.h"

using engine::audio::AudioSource;
using engine::audio::ClipPtr;

namespace {
// A folder of shipped clips; the same path under the user data folder holds the
// parents' own recordings that replace them.
std::map<std::string, ClipPtr> loadClips(const char* folder) {
    return engine::audio::loadFolder(engine::paths::assets() + "/" + folder,
                                     engine::paths::userData() + "/" + folder);
}

// A volume outside 0..1 comes only from a damaged store or a slip; NaN would pass
// any clamp, so it becomes the fallback, and the rest is clamped.
float saneVolume(float v, float fallback, const std::string& what) {
    // NaN fails both comparisons and so reaches the repair below. Examples: 1.7 becomes 1, -0.2
    // becomes 0, and NaN becomes the fallback.
    if (v >= 0.0f && v <= 1.0f) return v;
    const float sane = std::isnan(v) ? fallback : std::clamp(v, 0.0f, 1.0f);
    engine::log::warning("sound: " + what + " " + floatText(v) + " is not a volume; using " +
                         floatText(sane));
    return sane;
}

// The stored volume, repaired in the store once if it is not a volume.
float storedVolume(const char* key, float def) {
    auto& prefs = engine::Prefs::get();
    const float v = prefs.getFloat(key, def);
    const float sane = saneVolume(v, def, std::string("stored ") + key);
    // NaN equals nothing, so it is written back as well. After the repair the next read finds a
    // proper volume and logs no warning.
    if (!(sane == v)) prefs.setFloat(key, sane);
    return sane;
}
} // namespace

void libSound::awake() {
    libGame::log("libsound_awake");
    if (!singletonAwake()) return;
    gameObject().setName("libSound");
    init();
}

void libSound::init() {
    gameObject().addComponent<engine::audio::AudioListener>();
    // One source more than the pool needs, for the music.
    for (int i = 0; i < 1 + SE_SOURCE_NUM; ++i)
        gameObject().addComponent<AudioSource>();

    _seSourceList.clear();
    for (AudioSource* source : gameObject().getComponents<AudioSource>()) {
        source->playOnAwake = false;
        // The first source found becomes the music channel while _bgmSource is still empty; the
        // rest form the pool.
        if (!_bgmSource) {
            _bgmSource = source;
            source->loop = true;
            source->kind = "bgm";
            source->setVolume(storedVolume(BGM_VOLUME_KEY, BGM_VOLUME_DEFULT));
        } else {
            _seSourceList.emplace_back(source);
            source->setVolume(storedVolume(SE_VOLUME_KEY, SE_VOLUME_DEFULT));
        }
    }
    loadClipFolders();
    // Most clips of the browser build arrive after the start (the late pack): the folders
    // are read again then.
    if (engine::lateAssets::pending())
        engine::lateAssets::whenReady([] {
            // Looks the instance up when the pack arrives instead of capturing this, because the
            // object may be gone by then.
            if (libSound* sound = Instance()) sound->loadClipFolders();
        });
}

// Each map is replaced as a whole, so calling this again picks up clips that have arrived since.
void libSound::loadClipFolders() {
    _bgmDic = loadClips(BGM_PATH);
    _seDic = loadClips(SE_PATH);
    _voiceDic = loadClips(VOICE_PATH);
}

// ---------------------------------------------------------------- effects and voices

ClipPtr libSound::find(const std::map<std::string, ClipPtr>& dic, const std::string& name, const char* what) {
    // A miss gives a warning and nullptr, so callers must test the result before playing.
    auto it = dic.find(name);
    if (it != dic.end()) return it->second;
    engine::log::warning(name + "という名前の" + what + "がありません");
    return nullptr;
}

// With the whole pool busy the answer is nullptr, and no playing sound is cut off: an effect is
// then dropped, a voice stays waiting.
AudioSource* libSound::idleSource() const {
    for (const auto& source : _seSourceList)
        if (source && !source->isPlaying()) return source.get();
    return nullptr;
}

AudioSource* libSound::playOnPool(const ClipPtr& clip, const char* kind) {
    AudioSource* source = idleSource();
    if (!source) return nullptr;
    // The mark lets voiceSounding tell later whether this source is still saying a voice or has
    // been reused for an effect.
    source->kind = kind;
    source->playOneShot(clip);
    return source;
}

void libSound::PlaySE(const std::string& seName, float delay) {
    // Checked at once, so an unknown name is logged at the call and not after the delay.
    // push_PlaySE looks the name up again, as the maps may have been reloaded meanwhile.
    if (!find(_seDic, seName, "SE")) return;
    if (delay > 0) {
        // Each call keeps its own name: overlapping delayed effects each play theirs.
        _nextSEName = seName;
        engine::invoke(
            *this, [this, seName] { DelayPlaySE(seName); }, delay);
    } else {
        push_PlaySE(seName);
    }
}

void libSound::push_PlaySE(const std::string& _se_name) {
    ClipPtr clip = find(_seDic, _se_name, "SE");
    if (!clip) return;
    // Stacking only joins calls of the same frame, so the first call in a new frame empties the
    // record.
    if (engine::Time::frameCount() != _stackFrame) {
        _stacks.clear();
        _stackFrame = engine::Time::frameCount();
    }
    auto it = _stacks.find(_se_name);
    // The same effect again within the frame raises the gain of the source already playing instead
    // of taking another one. The gain is the square root of the count: two calls give about 1.41,
    // three about 1.73, up to SE_STACK_GAIN_MAX.
    if (it != _stacks.end() && it->second.source && it->second.source->isPlaying()) {
        Stack& stack = it->second;
        ++stack.count;
        stack.source->setVolumeScale(std::min(std::sqrt(float(stack.count)), SE_STACK_GAIN_MAX));
        return;
    }
    // Recorded only if a source was free; with a full pool the next call in the same frame tries
    // again.
    if (AudioSource* source = playOnPool(clip, "se")) _stacks[_se_name] = {source, 1};
}

void libSound::DelayPlaySE(const std::string& seName) { push_PlaySE(seName); }

// Does not stack: each call takes an idle source for itself, and that source is remembered so that
// stopSE_L can cut it short.
void libSound::PlaySE_V(const std::string& seName, float vol, bool /*last_f*/) {
    ClipPtr clip = find(_seDic, seName, "SE");
    if (!clip) return;
    _nextSEName = seName;
    AudioSource* source = idleSource();
    if (!source) return;
    _seSource_last = source;
    source->setVolume(vol);
    source->kind = "se";
    source->playOneShot(clip);
}

void libSound::stopSE_L() {
    if (_seSource_last && _seSource_last->isPlaying()) _seSource_last->stop();
}

void libSound::PlayVoice(const std::string& vName, float delay) {
    if (!find(_voiceDic, vName, "SE")) return;
    _nextVName = vName;
    // Goes through invoke even for a delay of 0, and the lambda carries its own name, so
    // overlapping calls do not mix up their voices.
    engine::invoke(
        *this, [this, vName] { DelayPlayVoice(vName); }, delay);
}

void libSound::DelayPlayVoice(const std::string& vName) {
    ClipPtr clip = find(_voiceDic, vName, "SE");
    if (!clip) return;
    // The picture shown last is the one to name.
    if (_waitingVoice)
        libGame::log("sound: " + _waitingVoice->name() + " not said, " + vName + " came after it");
    // There is one waiting place. If A still waits when B comes, A is logged and dropped, and B
    // gets a fresh deadline.
    _waitingVoice = clip;
    _waitingUntil = engine::Time::time() + VOICE_WAIT_MAX;
    // Tried at once, so a voice with a free source need not wait for the next update.
    sayWaitingVoice();
}

bool libSound::voiceSounding() const {
    // The channel may have gone on to an effect since.
    return _voiceSource && _voiceSource->kind == "voice" && _voiceSource->isPlaying();
}

void libSound::sayWaitingVoice() {
    if (!_waitingVoice) return;
    // The deadline is tested before anything is played, so a voice that has waited too long is
    // dropped even if a source has just become free.
    if (engine::Time::time() > _waitingUntil + engine::Time::kInstantSlack) {
        libGame::log("sound: " + _waitingVoice->name() + " not said, waited too long");
        _waitingVoice.reset();
        return;
    }
    // One voice at a time: while another is sounding, this one keeps its place and update tries
    // again.
    if (voiceSounding()) return;
    // With no idle source the voice also stays waiting; it is cleared only once it has really
    // started.
    if (AudioSource* source = playOnPool(_waitingVoice, "voice")) {
        _voiceSource = source;
        _waitingVoice.reset();
    }
}

// ---------------------------------------------------------------- background

float libSound::storedBgmVolume() { return storedVolume(BGM_VOLUME_KEY, BGM_VOLUME_DEFULT); }

void libSound::PlayBGM(const std::string& bgmName, float fadeSpeedRate) {
    // The clip must be looked up before _nextBGMName is cleared: update passes that very string by
    // reference, so clearing it empties bgmName too.
    ClipPtr clip = find(_bgmDic, bgmName, "BGM");
    if (!clip || !_bgmSource) return;
    if (!_bgmSource->isPlaying()) {
        _nextBGMName.clear();
        _bgmSource->clip = clip;
        _bgmSource->play();
    } else if (!_bgmSource->clip || _bgmSource->clip->name() != bgmName) {
        // Another track is playing, so the new name is only remembered; update starts it when the
        // fade-out has ended. A request for the track already playing changes nothing.
        _nextBGMName = bgmName;
        FadeOutBGM(fadeSpeedRate, true);
    }
}

// The speed is volume per second: from 0.8 at rate 0.5 the fade takes 1.6 s. With stop_bgm false
// the music plays on at volume 0, so FadeInBGM can bring it back.
void libSound::FadeOutBGM(float fadeSpeedRate, bool stop_bgm) {
    if (!_bgmSource || !_bgmSource->isPlaying()) return;
    _bgmFadeSpeedRate = fadeSpeedRate;
    _isFadeOut = true;
    _isFadeStop = stop_bgm;
}

void libSound::StopBGM() {
    if (_bgmSource) _bgmSource->stop();
    // Ending the fade-out also keeps update from reaching the step that starts the remembered
    // track.
    _isFadeOut = false;
}

void libSound::PauseBGM() {
    if (!_bgmSource) return;
    _bgmSource->setVolume(0);
    _bgmSource->pause();
}

void libSound::FadeInBGM(float fadeSpeedRate) {
    if (!_bgmSource || !_bgmSource->isPlaying()) return;
    _bgmFadeSpeedRate = fadeSpeedRate;
    _isFadeIn = true;
    // The target is the stored volume at the time of the call; changing the preference during the
    // fade does not move it.
    _fadeinVol = storedBgmVolume();
}

void libSound::FadeInBGM_UnPause(float fadeSpeedRate) {
    if (!_bgmSource) return;
    // Silenced before unPause, so the music does not come back with a jump. unPause must precede
    // FadeInBGM, which does nothing unless the source is playing.
    _bgmSource->setVolume(0);
    _bgmSource->unPause();
    FadeInBGM(fadeSpeedRate);
}

void libSound::update() {
    // Comes before the test for a music source, so waiting voices are served without one.
    sayWaitingVoice();
    if (!_bgmSource) return;
    const float dt = engine::Time::deltaTime();
    // A fade-out has precedence: while it runs, a fade-in that was also requested makes no
    // progress.
    if (_isFadeOut) {
        float v = _bgmSource->volume() - dt * _bgmFadeSpeedRate;
        if (v > 0) {
            _bgmSource->setVolume(v);
            return;
        }
        _bgmSource->setVolume(0);
        _isFadeOut = false;
        if (!_isFadeStop) return;
        _bgmSource->stop();
        // The volume is restored after the stop, so the old track is not heard again and the next
        // one does not start silent, as PlayBGM sets no volume.
        _bgmSource->setVolume(storedBgmVolume());
        if (!_nextBGMName.empty()) PlayBGM(_nextBGMName, BGM_FADE_SPEED_RATE_HIGH);
    } else if (_isFadeIn) {
        float v = _bgmSource->volume() + dt * _bgmFadeSpeedRate;
        // Cuts the last step to the target: with 0.48, a step of 0.05 and a target of 0.5, the sum
        // 0.53 becomes 0.5.
        if (v >= _fadeinVol) {
            v = _fadeinVol;
            _isFadeIn = false;
        }
        _bgmSource->setVolume(v);
    }
}

// ---------------------------------------------------------------- volumes

void libSound::ChangeVolume(float BGMVolume, float SEVolume) {
    // The stored volume stands in only for NaN; other values outside the range are clamped.
    // Checking before the store is written keeps bad values out of it.
    BGMVolume = saneVolume(BGMVolume, storedBgmVolume(), "BGM volume");
    SEVolume = saneVolume(SEVolume, storedVolume(SE_VOLUME_KEY, SE_VOLUME_DEFULT), "SE volume");
    if (_bgmSource) _bgmSource->setVolume(BGMVolume);
    for (auto& source : _seSourceList)
        if (source) source->setVolume(SEVolume);
    engine::Prefs::get().setFloat(BGM_VOLUME_KEY, BGMVolume);
    engine::Prefs::get().setFloat(SE_VOLUME_KEY, SEVolume);
}

// Changes the source but not the store, so the next fade-in, or a fade-out that stops the music,
// returns to the stored volume.
void libSound::ChangeVolumeBGM(float BGMVolume) {
    BGMVolume = saneVolume(BGMVolume, storedBgmVolume(), "BGM volume");
    if (_bgmSource) _bgmSource->setVolume(BGMVolume);
}
