/*
 * Builds the cover of two door panels that slide shut over the screen and later part again, and
 * registers its builder under a resource name. The builder makes a root with one animated child
 * holding both panels, and the script on the root gets that child through obj_fade. A four-state
 * controller moves the panels by their names, so the names given to the panels and the paths in
 * the tracks have to stay the same. One controller is built on first use and shared by each
 * overlay made afterwards.
 */
#include "content/OverlayTemplate.h"

#include <memory>

#include "engine/anim/Animator.h"
#include "engine/app/Resources.h"
#include "engine/ui/Image.h"
#include "game/frame/pfOverlaySet.h"

namespace content {
namespace {

using namespace engine;
using anim::Property;

// Positions are panel centres. Closed at 500, a 1000-wide panel runs from the middle of the screen
// to 1000; open at 1220, its inner edge stands at 720.
constexpr float kPanelW = 1000, kPanelH = 1000;
constexpr float kClosedX = kPanelW / 2;  // the panels meet at the centre
constexpr float kOpenX = kClosedX + 720; // the inner edge just beyond the widest canvas
constexpr float kSlide = 0.6f;           // seconds each way

// Quick at first, gentle at the end, like a real door.
anim::Track slide(const char* path, float sign, float from, float to) {
    // Seven tenths of the way is covered in the first half of the time. Closing from 1220 to 500
    // passes 716 at 0.3 s and uses the other 0.3 s for the last 216 units.
    const float mid = from + (to - from) * 0.7f;
    return {path, Property::PositionX, {{0, sign * from}, {kSlide / 2, sign * mid}, {kSlide, sign * to}}, {}};
}

std::shared_ptr<const anim::AnimatorController> coverController() {
    auto in = std::make_shared<anim::Clip>();
    in->name = "CoverIn";
    in->length = kSlide;
    in->tracks = {slide("left", -1, kOpenX, kClosedX), slide("right", 1, kOpenX, kClosedX)};
    auto out = std::make_shared<anim::Clip>();
    out->name = "CoverOut";
    out->length = kSlide;
    out->tracks = {slide("left", -1, kClosedX, kOpenX), slide("right", 1, kClosedX, kOpenX)};

    auto c = std::make_shared<anim::AnimatorController>();
    c->name = "OverlayCover";
    c->parameters = {{"t_End", anim::ParamType::Trigger, 0}};
    c->states = {{"In", "", in, 1},
                 {"Covered", "Wait", nullptr, 1},
                 {"Out", "", out, 1},
                 {"Gone", "Exit", nullptr, 1}};
    // The numbers are positions in the states list above, so reordering states means renumbering
    // here. Only the step out of Covered tests t_End, so the trigger cannot cut the closing slide
    // short; the steps out of In and Out wait for their clips to finish.
    c->transitions = {
        {0, 1, {}, true, 1, false},
        {1, 2, {{"t_End", anim::Condition::Mode::If, 0}}, false, 1, false},
        {2, 3, {}, true, 1, false},
    };
    return c;
}

void panel(GameObject& parent, const char* name, float sign) {
    GameObject& p = GameObject::create(name, &parent);
    p.transform().localPosition = {sign * kOpenX, 0, 0};
    p.transform().size = {kPanelW, kPanelH};
    p.addComponent<ui::Image>().color = {0.62f, 0.70f, 0.80f, 1};
    // A lighter inner plate and a dark seam where the two panels meet.
    GameObject& plate = GameObject::create("plate", &p);
    plate.transform().size = {kPanelW - 80, kPanelH - 80};
    plate.addComponent<ui::Image>().color = {0.78f, 0.84f, 0.91f, 1};
    GameObject& seam = GameObject::create("seam", &p);
    // For the left panel, sign is -1 and the seam sits at +496, covering 492 to 500, its inner
    // edge. The plate ends at 460, so the two do not overlap.
    seam.transform().localPosition = {-sign * (kPanelW / 2 - 4), 0, 0};
    seam.transform().size = {8, kPanelH};
    seam.addComponent<ui::Image>().color = {0.33f, 0.38f, 0.47f, 1};
}

GameObject& buildOverlay(GameObject* parent) {
    static const auto controller = coverController();
    GameObject& root = GameObject::create("pfOverlaySet", parent);
    GameObject& fade = GameObject::create("obj_fade", &root);
    fade.addComponent<anim::Animator>(controller);
    panel(fade, "left", -1);
    panel(fade, "right", 1);
    root.addComponent<pfOverlaySet>().obj_fade = &fade;
    return root;
}

} // namespace

void registerOverlayTemplate() { Resources::registerTemplate("Prefabs/pfOverlaySet", buildOverlay); }

} // namespace content
