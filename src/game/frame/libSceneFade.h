#pragma once
// The plain black scene change: darken, load the next scene directly, clear again,
// each half in real time. Every scene manager stands still while it is visible.
#include <functional>
#include <string>

#include "game/frame/libCanvasFade.h"
#include "game/toolkit/libSingle.h"

class libSceneFade : public libSingle<libSceneFade> {
public:
    static constexpr float FADE_TIME = 0.5f;

    std::string _beforeSceneName, _currentSceneName, _nextSceneName;
    std::function<void()> FadeOutFinished = [] {};
    std::function<void()> FadeInFinished = [] {};
    engine::Ref<libCanvasFade> _fader;
    float _fadeTime = FADE_TIME;

    const char* typeName() const override { return "libSceneFade"; }
    void awake() override;

    /// A fade runs, or its cover is not fully transparent.
    bool IsFading() const;
    const std::string& BeforeSceneName() const { return _beforeSceneName; }
    const std::string& CurrentSceneName() const { return _currentSceneName; }
    const std::string& NextSceneName() const { return _nextSceneName; }

    void Change(const std::string& sceneName, float fadeTime);

private:
    void buildFadeCanvas();
    engine::GameObject* fadeCanvas() const;
    void OnFadeOutFinish();
    void OnFadeInFinish();
};
