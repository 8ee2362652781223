// Placeholder until the camera background lands: the component on an empty object.
#include "content/CameraView.h"

#include "game/title/pCamera.h"

namespace content {

pCamera& buildCameraView(engine::GameObject& background) {
    engine::GameObject& view = engine::GameObject::create("camera", &background);
    view.setActive(false);
    return view.addComponent<pCamera>();
}

} // namespace content
