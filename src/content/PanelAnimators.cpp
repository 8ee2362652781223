// The animator controllers of the options panel: the press of an option button, the
// press that ends the panel (close, title), and the light of a held floor handle.
#include "content/CarAnimators.h"
#include "content/CarLayout.h"
#include "content/OptionsPanelBuild.h"
#include "content/OptionsPanelLayout.h"
#include "game/toolkit/libAnim.h"

namespace content::options {
namespace {

using namespace engine::anim;

Track scaleKeys(Property axis, std::vector<Key> keys) { return {"", axis, std::move(keys), {}}; }

// One key list drives both axes, so the picture keeps its proportions while it shrinks and swells.
std::shared_ptr<Clip> scaleClip(const char* name, float length, const std::vector<Key>& keys) {
    auto c = std::make_shared<Clip>();
    c->name = name;
    c->length = length;
    c->tracks = {scaleKeys(Property::ScaleX, keys), scaleKeys(Property::ScaleY, keys)};
    return c;
}

std::shared_ptr<const AnimatorController> makeOptionPress() {
    // With 0.24 s the button dips to 0.86 at 0.072 s, overshoots to 1.06 at 0.168 s and is back at
    // 1 when the clip ends.
    const float t = kPressSeconds;
    auto c = std::make_shared<AnimatorController>();
    c->name = "OptionPress";
    c->parameters = {{libAnim::TR_HIT, ParamType::Trigger, 0}};
    c->states = {
        {"Idle", libAnim::TAG_WAIT, scaleClip("Rest", 0, {{0, 1}})},
        {"Press", "", scaleClip("Press", t, {{0, 1}, {t * 0.3f, kPressScale}, {t * 0.7f, 1.06f}, {t, 1}})},
    };
    // The numbers are positions in the states list. Idle leaves on a hit, and Press returns only
    // when its clip has played through; no transition restarts a press halfway.
    c->transitions = {
        {0, 1, {{libAnim::TR_HIT, Condition::Mode::If, 0}}},
        {1, 0, {}, true, 1},
    };
    return c;
}

std::shared_ptr<const AnimatorController> makeExitPress() {
    // A little longer than an option press: 0.30 s, with the dip at 0.105 s and a swell to 1.08 at
    // 0.225 s.
    const float t = kPressSeconds + 0.06f;
    auto c = std::make_shared<AnimatorController>();
    c->name = "ExitPress";
    c->parameters = {{libAnim::BL_ON, ParamType::Bool, 0}, {libAnim::TR_HIT, ParamType::Trigger, 0}};
    c->states = {
        {"Idle", "", scaleClip("Rest", 0, {{0, 1}})},
        {"Press", "", scaleClip("Press", t, {{0, 1}, {t * 0.35f, kPressScale}, {t * 0.75f, 1.08f}, {t, 1}})},
        {"Pressed", libAnim::TAG_EXIT, scaleClip("Held", 0, {{0, 1}})},
    };
    // No transition leads out of Pressed, so this press plays once per animator. The exit tag
    // belongs to Pressed alone, so code waiting for that tag sees it after the whole movement, not
    // at the touch.
    c->transitions = {
        {0, 1, {{libAnim::TR_HIT, Condition::Mode::If, 0}}},
        {1, 2, {}, true, 1},
    };
    return c;
}

} // namespace

std::shared_ptr<const AnimatorController> optionPressController() {
    // Built on the first call and then shared; the pointer is to const, so users of the controller
    // cannot alter it for one another.
    static const auto controller = makeOptionPress();
    return controller;
}

std::shared_ptr<const AnimatorController> exitPressController() {
    static const auto controller = makeExitPress();
    return controller;
}

std::shared_ptr<const AnimatorController> handleController() {
    static const auto controller = car::lightController("", car::kLit, 1.12f);
    return controller;
}

} // namespace content::options
