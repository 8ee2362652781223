/*
 * Change() shows the cover and darkens it; the fader's callback then loads the next scene under
 * full black and starts the clearing half, whose own callback hides the cover. Both halves last
 * _fadeTime. FadeOutFinished is called before the load, FadeInFinished after the cover is hidden.
 */
#include "game/frame/libSceneFade.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

void libSceneFade::awake() {
    if (!singletonAwake()) return;
    if (!_fader) buildFadeCanvas();
    const auto loaded = engine::World::get().loadedSceneNames();
    _currentSceneName = loaded.empty() ? "" : loaded.front();
    if (auto* canvas = fadeCanvas()) canvas->setActive(false);
}

void libSceneFade::buildFadeCanvas() {
    using namespace engine;
    gameObject().setName("libSceneFade");
    GameObject& canvas = GameObject::create("FadeCanvas", &gameObject());
    canvas.setActive(false);
    canvas.addComponent<ui::Canvas>().sortingOrder = 999;
    canvas.addComponent<ui::CanvasScaler>();
    auto& fader = canvas.addComponent<libCanvasFade>();
    _fader = &fader;
    fader.Alpha(0);
    GameObject& image = GameObject::create("Image", &canvas);
    image.addComponent<ui::Image>().color = {0, 0, 0, 1};
    image.transform().size = {2000, 2000};
}

engine::GameObject* libSceneFade::fadeCanvas() const { return _fader ? &_fader->gameObject() : nullptr; }

bool libSceneFade::IsFading() const {
    if (!_fader) return false;
    // The alpha test covers the moment between the halves: the fader's state is already None while
    // the next scene loads, but alpha is still 1.
    return _fader->IsFading() || _fader->Alpha() != 0;
}

void libSceneFade::Change(const std::string& sceneName, float fadeTime) {
    // A request during a running change is dropped, not queued.
    if (IsFading()) {
        engine::log::error("フェード中です！");
        return;
    }
    _nextSceneName = sceneName;
    _fadeTime = fadeTime;
    fadeCanvas()->setActive(true);
    // The names differ here: the fader's FadeIn raises alpha, which this class calls the scene's
    // fade-out.
    _fader->Play(false, fadeTime, true, [this] { OnFadeOutFinish(); });
}

void libSceneFade::OnFadeOutFinish() {
    FadeOutFinished();
    engine::World::get().loadScene(_nextSceneName);
    // The old current name must be saved before the next line overwrites it.
    _beforeSceneName = _currentSceneName;
    _currentSceneName = _nextSceneName;
    fadeCanvas()->setActive(true);
    _fader->Alpha(1);
    _fader->Play(true, _fadeTime, true, [this] { OnFadeInFinish(); });
}

void libSceneFade::OnFadeInFinish() {
    fadeCanvas()->setActive(false);
    FadeInFinished();
}
