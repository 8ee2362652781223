#pragma once
// Small controllers shaped like the ones the game's content uses, and builders
// that keep test data short.
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimatorController.h"

namespace anim_test {

using namespace engine::anim;
using Mode = Condition::Mode;

inline Track track(std::string path, Property p, std::vector<Key> keys) {
    Track t;
    t.path = std::move(path);
    t.property = p;
    t.keys = std::move(keys);
    return t;
}

inline std::shared_ptr<Clip> clip(std::string name, float length, std::vector<Track> tracks,
                                  bool loop = false) {
    auto c = std::make_shared<Clip>();
    c->name = std::move(name);
    c->length = length;
    c->loop = loop;
    c->tracks = std::move(tracks);
    return c;
}

inline State state(std::string name, std::string tag = "", std::shared_ptr<const Clip> c = nullptr) {
    State s;
    s.name = std::move(name);
    s.tag = std::move(tag);
    s.clip = std::move(c);
    return s;
}

inline Condition when(std::string param, Mode mode = Mode::If, int value = 0) {
    return {std::move(param), mode, value};
}

/// A transition; a negative exit time means none.
inline Transition go(int from, int to, std::vector<Condition> conds, float exitTime = -1) {
    Transition t;
    t.from = from;
    t.to = to;
    t.conditions = std::move(conds);
    t.hasExitTime = exitTime >= 0;
    t.exitTime = exitTime < 0 ? 1 : exitTime;
    return t;
}

using ControllerPtr = std::shared_ptr<const AnimatorController>;

/// "In" slides panel "L" from -480 to 0 in 0.5 s, then rests in "Wait"; "t_End"
/// slides it back in "Out", which ends in "Exit".
inline ControllerPtr coverController() {
    auto c = std::make_shared<AnimatorController>();
    c->name = "cover";
    c->parameters = {{"t_End", ParamType::Trigger, 0}};
    c->states = {
        state("In", "", clip("cover_in", 0.5f, {track("L", Property::PositionX, {{0, -480}, {0.5f, 0}})})),
        state("Wait", "Wait"),
        state("Out", "", clip("cover_out", 0.5f, {track("L", Property::PositionX, {{0, 0}, {0.5f, -480}})})),
        state("Exit", "Exit"),
    };
    c->transitions = {go(0, 1, {}, 1), go(1, 2, {when("t_End")}), go(2, 3, {}, 1)};
    return c;
}

/// Lit ("On", moved down 5) or unlit ("Off") after "b_On"; "t_Hit" from any state
/// plays "Hit" (tagged "Exit", 0.25 s) and goes back to lit or unlit.
inline ControllerPtr buttonController() {
    auto c = std::make_shared<AnimatorController>();
    c->name = "button";
    c->parameters = {{"b_On", ParamType::Bool, 0}, {"t_Hit", ParamType::Trigger, 0}};
    c->states = {
        state("Off", "", clip("off", 0, {track("", Property::PositionY, {{0, 0}})})),
        state("On", "", clip("on", 0, {track("", Property::PositionY, {{0, -5}})})),
        state("Hit", "Exit",
              clip("hit", 0.25f, {track("", Property::ScaleX, {{0, 1}, {0.125f, 1.2f}, {0.25f, 1}})})),
    };
    Transition hit = go(Transition::kAnyState, 2, {when("t_Hit")});
    c->transitions = {hit, go(0, 1, {when("b_On")}), go(1, 0, {when("b_On", Mode::IfNot)}),
                      go(2, 1, {when("b_On")}, 1), go(2, 0, {when("b_On", Mode::IfNot)}, 1)};
    return c;
}

/// Child "door0" rests at 0 ("Closed", tagged "Wait_Close") or -200 ("Open", tagged
/// "Wait_Open"); "b_Open" moves it in 0.5 s.
inline ControllerPtr doorController() {
    auto c = std::make_shared<AnimatorController>();
    c->name = "door";
    c->parameters = {{"b_Open", ParamType::Bool, 0}};
    c->states = {
        state("Closed", "Wait_Close", clip("closed", 0, {track("door0", Property::PositionX, {{0, 0}})})),
        state("Opening", "",
              clip("opening", 0.5f, {track("door0", Property::PositionX, {{0, 0}, {0.5f, -200}})})),
        state("Open", "Wait_Open", clip("open", 0, {track("door0", Property::PositionX, {{0, -200}})})),
        state("Closing", "",
              clip("closing", 0.5f, {track("door0", Property::PositionX, {{0, -200}, {0.5f, 0}})})),
    };
    c->transitions = {go(0, 1, {when("b_Open")}), go(1, 2, {}, 1), go(2, 3, {when("b_Open", Mode::IfNot)}),
                      go(3, 0, {}, 1)};
    return c;
}

/// "i_Pattern" 1..4 picks variant "P1".."P4" from "Idle"; each puts the object's x
/// at its number and ends tagged "end".
inline ControllerPtr patternController() {
    auto c = std::make_shared<AnimatorController>();
    c->name = "pattern";
    c->parameters = {{"i_Pattern", ParamType::Int, 0}};
    c->states = {state("Idle")};
    for (int k = 1; k <= 4; ++k) {
        const std::string n = "P" + std::to_string(k);
        c->states.push_back(state(n, "", clip(n, 0.5f, {track("", Property::PositionX, {{0, float(k)}})})));
        c->transitions.push_back(go(0, k, {when("i_Pattern", Mode::Equals, k)}));
    }
    c->states.push_back(state("End", "end"));
    for (int k = 1; k <= 4; ++k)
        c->transitions.push_back(go(k, 5, {}, 1));
    return c;
}

} // namespace anim_test
