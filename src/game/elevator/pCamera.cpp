/*
 * Shows a device camera's preview in a UI panel and switches between devices. Every start goes
 * through startCurrent, which keeps busy_ set until the answer comes; outside requests made
 * meanwhile queue in waiting_, and runWaiting takes them up after the answer's own step. _stop_flg
 * records that the current camera has been stopped already.
 */
#include "game/elevator/pCamera.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/ui/AspectRatioFitter.h"
#include "engine/ui/RawImage.h"
#include "game/settings/paramDat.h"

using engine::services::Camera;
using engine::services::CameraPreview;

void pCamera::start() {
    // The answer may come after the component is gone, so the callback checks a Ref.
    Camera::get().requestPermission([self = engine::Ref<pCamera>(this)](bool granted) {
        if (pCamera* me = self.get()) me->permissionAnswered(granted);
    });
}

void pCamera::permissionAnswered(bool granted) {
    if (!granted) {
        engine::log::error("User did not grant camera permissions");
        return;
    }
    query = Camera::get().query();
    if (query->count() == 0) engine::log::warning("camera: there is no camera; the backdrop shows instead");
    startCurrent([](pCamera& me, const CameraPreview* preview) {
        if (!preview) return;
        engine::log::info("Started camera preview with resolution " + std::to_string(preview->width) + "x" +
                          std::to_string(preview->height));
        me.show(*preview);
        paramDat::audioUpd();
        me.change();
    });
}

void pCamera::act_ChangeCamera(int) {
    if (!query) return;
    if (busy_)
        waiting_.push_back(Op::change);
    else
        change();
}

void pCamera::stop_Camera() {
    if (!query) return;
    if (busy_)
        waiting_.push_back(Op::stop);
    else
        stopNow();
}

engine::ui::RawImage* pCamera::getCamImage() const { return m_displayUI.get(); }

void pCamera::change() {
    // After a stop nothing is left running to end; _stop_flg clears only once the next start
    // succeeds.
    if (!_stop_flg)
        if (const auto* device = query->current()) Camera::get().stop(*device);
    query->next();
    startCurrent([](pCamera& me, const CameraPreview* preview) {
        if (!preview) return;
        me.show(*preview);
        me._stop_flg = false;
        paramDat::audioUpd();
    });
}

void pCamera::stopNow() {
    if (_stop_flg) return;
    if (const auto* device = query->current()) Camera::get().stop(*device);
    _stop_flg = true;
    paramDat::audioUpd();
}

void pCamera::startCurrent(Then then) {
    const engine::services::CameraDevice* device = query->current();
    if (!device) return; // no camera at all: nothing to wait for
    busy_ = true;
    Camera::get().start(*device, [self = engine::Ref<pCamera>(this), then](const CameraPreview* preview) {
        pCamera* me = self.get();
        if (!me) return; // gone; it stopped its camera on the way out
        // Cleared before `then` runs, because the first start's step calls change(), which sets
        // busy_ again; clearing it afterwards would let runWaiting go on during that second start.
        me->busy_ = false;
        then(*me, preview);
        me->runWaiting();
    });
}

void pCamera::runWaiting() {
    // busy_ is tested on each pass: with a change and a stop queued, the change sets it, so the
    // stop waits for that start's answer.
    while (!busy_ && !waiting_.empty()) {
        const Op op = waiting_.front();
        waiting_.erase(waiting_.begin());
        if (op == Op::change)
            change();
        else
            stopNow();
    }
}

void pCamera::show(const CameraPreview& preview) {
    if (auto* panel = previewPanel.get()) {
        panel->texture = preview.texture;
        panel->setEnabled(true);
    }
    // Cast before dividing: 1280 by 720 gives about 1.78, where integers would give 1.
    if (auto* fitter = previewAspectFitter.get())
        fitter->setAspectRatio(float(preview.width) / float(preview.height));
}

void pCamera::onDestroy() {
    // Running, or still starting (a stop also cancels a start under way).
    if (query && (busy_ || !_stop_flg))
        if (const auto* device = query->current()) Camera::get().stop(*device);
}
