/*
 * Play() sets the starting alpha and the direction, and update() then moves alpha a little each
 * frame until it reaches an end. There the component switches itself off and calls the stored
 * callback, so an idle fader costs no updates.
 */
#include "game/frame/libCanvasFade.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

engine::ui::CanvasGroup& libCanvasFade::_canvasGroup() {
    if (!_canvasGroupEntity) {
        auto* group = gameObject().getComponent<engine::ui::CanvasGroup>();
        _canvasGroupEntity = group ? group : &gameObject().addComponent<engine::ui::CanvasGroup>();
    }
    return *_canvasGroupEntity;
}

void libCanvasFade::Play(bool isFadeOut, float duration, bool ignoreTimeScale, Callback onFinished) {
    // A finished or stopped fade left the component disabled, and update() would not run without
    // this.
    setEnabled(true);
    _ignoreTimeScale = ignoreTimeScale;
    _onFinished = std::move(onFinished);
    Alpha(isFadeOut ? 1.0f : 0.0f);
    _fadeState = isFadeOut ? FadeOut : FadeIn;
    _duration = duration;
}

// Alpha stays where it was and the callback is not called.
void libCanvasFade::Stop() {
    _fadeState = None;
    setEnabled(false);
}

void libCanvasFade::update() {
    if (_fadeState == None) return;
    const float dt = _ignoreTimeScale ? engine::Time::unscaledDeltaTime() : engine::Time::deltaTime();
    // A zero duration finishes at once rather than dividing by zero.
    const float step = _duration > 0 ? dt / _duration : 1.0f;
    // With a duration of 0.5 s and a frame of 0.1 s, step is 0.2.
    Alpha(Alpha() + (_fadeState == FadeIn ? step : -step));
    const float a = Alpha();
    if (a > 0 && a < 1) return;
    // Cleared before the callback, since clearing afterwards would cancel a fade the callback had
    // just started.
    _fadeState = None;
    setEnabled(false);
    if (_onFinished) {
        Callback cb = _onFinished; // the callback may start the next fade
        cb();
    }
}

void libCanvasFade::Begin(engine::GameObject& target, bool isFadeOut, float duration) {
    auto* fader = target.getComponent<libCanvasFade>();
    if (!fader) fader = &target.addComponent<libCanvasFade>();
    fader->setEnabled(true);
    fader->Play(isFadeOut, duration, true, nullptr);
}
