/*
 * Makes a root canvas scaled from a 960 x 640 reference and gives it a plain coloured picture as
 * its first child, so pieces a scene adds afterwards follow the background in child order.
 */
#include "content/SceneCanvas.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

namespace content {

engine::GameObject& makeSceneCanvas(const char* name, engine::Color background) {
    using namespace engine;
    GameObject& canvas = GameObject::create(name);
    canvas.addComponent<ui::Canvas>();
    canvas.addComponent<ui::CanvasScaler>().referenceResolution = {960, 640};
    GameObject& bg = GameObject::create("bg", &canvas);
    bg.addComponent<ui::Image>().color = background;
    bg.transform().size = {2400, 1600}; // wider than any screen the toy is fitted to
    return canvas;
}

} // namespace content
