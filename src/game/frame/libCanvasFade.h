#pragma once
// Moves the alpha of the canvas group on its object linearly from 0 to 1 (FadeIn:
// the screen goes dark) or from 1 to 0 (FadeOut: it clears) over a given time.
#include <functional>

#include "engine/core/Component.h"
#include "engine/ui/CanvasGroup.h"

class libCanvasFade : public engine::Component {
public:
    /// What runs: nothing, darkening (alpha up to 1) or clearing (alpha down to 0).
    enum FadeState : int { None = 0, FadeIn = 1, FadeOut = 2 };
    /// Runs once when a fade reaches its end, inside update(); it may start the next fade.
    using Callback = std::function<void()>;

    /// The group faded (on this object; found or added by _canvasGroup()).
    engine::Ref<engine::ui::CanvasGroup> _canvasGroupEntity;
    /// The fade that runs.
    FadeState _fadeState = None;
    /// Seconds from one end to the other; 0 ends at the next update.
    float _duration = 0;
    /// The fade counts real seconds (unscaled time), not game seconds.
    bool _ignoreTimeScale = true;
    /// Runs when the running fade ends.
    Callback _onFinished;

    /// The class's name for log lines.
    const char* typeName() const override { return "libCanvasFade"; }
    /// Moves the alpha one frame's step; at 0 or 1 the fade ends, the component
    /// disables itself and _onFinished runs.
    void update() override;

    /// The cached group; the object's own, or a new one, when none is cached.
    engine::ui::CanvasGroup& _canvasGroup();
    /// The group's alpha, 0 (clear) to 1 (covered).
    float Alpha() { return _canvasGroup().alpha(); }
    /// Sets the group's alpha (0..1) without starting a fade.
    void Alpha(float a) { _canvasGroup().setAlpha(a); }
    /// A fade runs.
    bool IsFading() const { return _fadeState != None; }
    /// Seconds of the running (or last) fade.
    float Duration() const { return _duration; }

    /// Starts from the fade's own start (alpha 1 when isFadeOut, else 0) over duration
    /// seconds; replaces a fade that runs, whose onFinished then never runs.
    void Play(bool isFadeOut, float duration, bool ignoreTimeScale, Callback onFinished);
    /// Ends the fade where it is, without its onFinished, and disables the component.
    void Stop();
    /// Adds a fader to target when it has none, enables it and starts a real-time fade.
    static void Begin(engine::GameObject& target, bool isFadeOut, float duration);
};
