#include "content/CarAnimators.h"

#include <cmath>

#include "content/CarLayout.h"
#include "game/elevator/partsDoor.h"
#include "game/toolkit/libAnim.h"

namespace content::car {
namespace {

using namespace engine::anim;

// Eased in and out (a half sine), sampled finely enough that the straight pieces
// between keys do not show.
Track slide(const char* path, float from, float to) {
    constexpr int kSteps = 12;
    Track track{path, Property::PositionX, {}, {}};
    for (int i = 0; i <= kSteps; ++i) {
        const float u = float(i) / kSteps;
        const float eased = 0.5f - 0.5f * std::cos(u * 3.14159265f);
        track.keys.push_back({u * kDoorSeconds, from + (to - from) * eased});
    }
    return track;
}

Track hold(const char* path, Property property, float value) { return {path, property, {{0, value}}, {}}; }

std::shared_ptr<Clip> clip(const char* name, float length, std::vector<Track> tracks) {
    auto c = std::make_shared<Clip>();
    c->name = name;
    c->length = length;
    c->tracks = std::move(tracks);
    return c;
}

std::shared_ptr<const AnimatorController> makeDoorController() {
    const float closed = kPanelClosedX, open = kPanelClosedX + kPanelSlide;
    auto restingAt = [](const char* name, float x) {
        return clip(name, 0, {hold("left", Property::PositionX, -x), hold("right", Property::PositionX, x)});
    };
    auto c = std::make_shared<AnimatorController>();
    c->name = "Door";
    c->parameters = {{partsDoor::BL_OPEN, ParamType::Bool, 0}};
    c->states = {
        {"Close", partsDoor::TAG_WAIT_CLOSE, restingAt("Closed", closed)},
        {"Opening", "",
         clip("Opening", kDoorSeconds, {slide("left", -closed, -open), slide("right", closed, open)})},
        {"Open", partsDoor::TAG_WAIT_OPEN, restingAt("Opened", open)},
        {"Closing", "",
         clip("Closing", kDoorSeconds, {slide("left", -open, -closed), slide("right", open, closed)})},
    };
    // The two slides are each other's reverse in time (the half-cosine ease is
    // symmetric), so a reversal asked for half-way enters the other slide at the
    // mirrored time: a child pressing "open" as the doors close sees them go back
    // at once from where they are, without a jump. The reversals come before the
    // ends of the slides, so a command in the last frame of a slide still wins.
    auto reverse = [](int from, int to, Condition::Mode mode) {
        Transition t{from, to, {{partsDoor::BL_OPEN, mode, 0}}};
        t.entry = Transition::Entry::Mirrored;
        return t;
    };
    c->transitions = {
        {0, 1, {{partsDoor::BL_OPEN, Condition::Mode::If, 0}}},
        reverse(1, 3, Condition::Mode::IfNot),
        {1, 2, {}, true, 1},
        {2, 3, {{partsDoor::BL_OPEN, Condition::Mode::IfNot, 0}}},
        reverse(3, 1, Condition::Mode::If),
        {3, 0, {}, true, 1},
    };
    return c;
}

} // namespace

std::shared_ptr<const AnimatorController> doorController() {
    static const auto controller = makeDoorController();
    return controller;
}

std::shared_ptr<const AnimatorController> lightController(const std::string& rim, engine::Color onTint,
                                                          float onScale, const std::string& glow) {
    auto look = [&rim, &glow](const char* name, engine::Color tint, float scale, float glowAlpha) {
        std::vector<Track> tracks{{rim, Property::ColorR, {{0, tint.r}}, {}},
                                  {rim, Property::ColorG, {{0, tint.g}}, {}},
                                  {rim, Property::ColorB, {{0, tint.b}}, {}},
                                  hold("", Property::ScaleX, scale),
                                  hold("", Property::ScaleY, scale)};
        if (!glow.empty()) tracks.push_back({glow, Property::ColorA, {{0, glowAlpha}}, {}});
        return clip(name, 0, std::move(tracks));
    };
    auto c = std::make_shared<AnimatorController>();
    c->name = "ButtonLight";
    c->parameters = {{libAnim::BL_ON, ParamType::Bool, 0}};
    c->states = {{"Off", "", look("Unlit", {1, 1, 1, 1}, 1, 0)}, {"On", "", look("Lit", onTint, onScale, 1)}};
    c->transitions = {
        {0, 1, {{libAnim::BL_ON, Condition::Mode::If, 0}}},
        {1, 0, {{libAnim::BL_ON, Condition::Mode::IfNot, 0}}},
    };
    return c;
}

} // namespace content::car
