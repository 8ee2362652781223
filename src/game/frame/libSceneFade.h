#pragma once
// The plain black scene change: darken, load the next scene directly, clear again,
// each half in real time. Every scene manager stands still while it is visible.
#include <functional>
#include <string>

#include "game/frame/libCanvasFade.h"
#include "game/toolkit/libSingle.h"

// One lives in the persistent scene; find it with Instance(). It owns its canvas
// ("FadeCanvas", sorting order 999, under this object).
class libSceneFade : public libSingle<libSceneFade> {
public:
    /// Seconds of each half of a change (darken, clear) unless Change is given another.
    static constexpr float FADE_TIME = 0.5f;

    /// The scenes before, at and after the last change, by registered name.
    std::string _beforeSceneName, _currentSceneName, _nextSceneName;
    /// Runs once the screen is dark, just before the next scene is loaded.
    std::function<void()> FadeOutFinished = [] {};
    /// Runs once the screen has cleared again.
    std::function<void()> FadeInFinished = [] {};
    /// The fader of the black canvas (a child of this object).
    engine::Ref<libCanvasFade> _fader;
    /// Seconds of each half of the running (or last) change.
    float _fadeTime = FADE_TIME;

    /// The class's name for log lines.
    const char* typeName() const override { return "libSceneFade"; }
    /// The singleton check; the instance builds its canvas, hidden, and notes the
    /// scene loaded now as the current one.
    void awake() override;

    /// A fade runs, or its cover is not fully transparent.
    bool IsFading() const;
    /// The scene shown before the last change.
    const std::string& BeforeSceneName() const { return _beforeSceneName; }
    /// The scene shown (or loaded behind the cover), by registered name.
    const std::string& CurrentSceneName() const { return _currentSceneName; }
    /// The target of the last change.
    const std::string& NextSceneName() const { return _nextSceneName; }

    /// Darkens over fadeTime real seconds, loads sceneName directly, clears over the
    /// same time. Asked while fading: logged as an error and ignored.
    void Change(const std::string& sceneName, float fadeTime);

private:
    void buildFadeCanvas();
    engine::GameObject* fadeCanvas() const;
    void OnFadeOutFinish();
    void OnFadeInFinish();
};
