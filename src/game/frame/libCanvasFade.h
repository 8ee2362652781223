#pragma once
// Moves the alpha of the canvas group on its object linearly from 0 to 1 (FadeIn:
// the screen goes dark) or from 1 to 0 (FadeOut: it clears) over a given time.
#include <functional>

#include "engine/core/Component.h"
#include "engine/ui/CanvasGroup.h"

class libCanvasFade : public engine::Component {
public:
    enum FadeState : int { None = 0, FadeIn = 1, FadeOut = 2 };
    using Callback = std::function<void()>;

    engine::Ref<engine::ui::CanvasGroup> _canvasGroupEntity;
    FadeState _fadeState = None;
    float _duration = 0;
    bool _ignoreTimeScale = true;
    Callback _onFinished;

    const char* typeName() const override { return "libCanvasFade"; }
    void update() override;

    /// The cached group; the object's own, or a new one, when none is cached.
    engine::ui::CanvasGroup& _canvasGroup();
    float Alpha() { return _canvasGroup().alpha(); }
    void Alpha(float a) { _canvasGroup().setAlpha(a); }
    bool IsFading() const { return _fadeState != None; }
    float Duration() const { return _duration; }

    void Play(bool isFadeOut, float duration, bool ignoreTimeScale, Callback onFinished);
    void Stop();
    /// Adds a fader to target when it has none, enables it and starts a real-time fade.
    static void Begin(engine::GameObject& target, bool isFadeOut, float duration);
};
