#include "content/CameraView.h"

#include "content/CarLayout.h"
#include "engine/ui/AspectRatioFitter.h"
#include "engine/ui/RawImage.h"
#include "game/elevator/pCamera.h"
#include "game/settings/paramDat.h"
#include "game/toolkit/paramValue.h"

namespace content {

using engine::GameObject;

namespace {
// What most cameras send until one has said otherwise.
constexpr float kUsualAspect = 4.0f / 3.0f;
} // namespace

pCamera& buildCameraView(GameObject& background) {
    GameObject* holder = background.parent();
    GameObject& view = GameObject::create("camera", holder ? holder : &background);
    if (holder) view.setSiblingIndex(background.siblingIndex() + 1);
    // Where the background stands at the ground floor is the opening's centre.
    const float x = holder ? background.transform().localPosition.x : 0;
    const float y = holder ? paramDat::floorPosY(paramValue::FLOOR::N1) : 0;
    view.transform().localPosition = {x, y, 0};
    view.transform().size = car::kOpeningSize;
    view.setActive(false);

    GameObject& panel = GameObject::create("previewPanel", &view);
    panel.transform().size = car::kOpeningSize;
    auto& image = panel.addComponent<engine::ui::RawImage>();
    image.setEnabled(false); // until a camera sends a picture
    auto& fitter = panel.addComponent<engine::ui::AspectRatioFitter>();
    fitter.fit = engine::ui::AspectRatioFitter::Fit::CoverParent;
    fitter.setAspectRatio(kUsualAspect);

    auto& camera = view.addComponent<pCamera>();
    camera.previewPanel = image;
    camera.m_displayUI = image;
    camera.previewAspectFitter = fitter;
    return camera;
}

} // namespace content
