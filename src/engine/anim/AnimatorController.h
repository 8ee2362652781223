#pragma once
// The data of an animator: parameters, states with their clips and tags, and
// transitions. Shared, immutable once built; playback state lives in Animator.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine::anim {

/// What a track of a clip keys, on the animated object or a named descendant.
enum class Property {
    PositionX,
    PositionY,
    ScaleX,
    ScaleY,
    RotationZ,
    ColorR,
    ColorG,
    ColorB,
    ColorA,     // the Image's (or Text's) colour
    FillAmount, // the Image's fill
    GroupAlpha, // the CanvasGroup's alpha
    Active,     // the object's own active flag (value >= 0.5 is on)
    Sprite,     // the Image's sprite, by name (uses spriteKeys)
};

struct Key {
    float time = 0;
    float value = 0;
};

struct SpriteKey {
    float time = 0;
    std::string sprite;
};

struct Track {
    std::string path; // "" is the animated object itself; "a/b" a descendant
    Property property = Property::PositionX;
    std::vector<Key> keys;             // linear between keys, held outside them
    std::vector<SpriteKey> spriteKeys; // stepped
};

struct Clip {
    std::string name;
    float length = 0; // seconds
    bool loop = false;
    std::vector<Track> tracks;
};

enum class ParamType { Bool, Int, Trigger };

struct Parameter {
    std::string name;
    ParamType type = ParamType::Bool;
    int defaultValue = 0; // bool: 0 or 1
};

struct Condition {
    enum class Mode { If, IfNot, Equals, NotEqual, Greater, Less };
    std::string parameter;
    Mode mode = Mode::If; // a trigger uses If
    int value = 0;
};

struct State {
    std::string name;
    std::string tag;
    std::shared_ptr<const Clip> clip; // may be null: the state keys nothing
    float speed = 1;
};

struct Transition {
    static constexpr int kAnyState = -1;
    /// Where the destination state starts. Mirrored enters it at 1 - the source
    /// state's normalized time (clamped to 0..1): between two clips that are each
    /// other's reverse, such as a slide out and a slide back, the object carries on
    /// from where it is instead of jumping to the start of the other clip.
    enum class Entry { Start, Mirrored };
    int from = kAnyState; // state index or kAnyState
    int to = 0;
    std::vector<Condition> conditions; // all must hold
    bool hasExitTime = false;
    float exitTime = 1; // normalized time of the source state
    /// From any state: may it fire while already in the destination state?
    bool canTransitionToSelf = false;
    Entry entry = Entry::Start;
};

struct AnimatorController {
    std::string name;
    std::vector<Parameter> parameters;
    std::vector<State> states;
    std::vector<Transition> transitions; // in order: those from any state, then the current state's
    int defaultState = 0;

    /// Index of the parameter of that name; -1 when there is none.
    int parameterIndex(const std::string& name) const;
    /// What is wrong with this data (a bad default state, a transition to nowhere, a
    /// condition on an unknown parameter), one line each; empty when it is sound.
    /// Playback skips what is wrong, so content tests check this.
    std::vector<std::string> problems() const;
};

} // namespace engine::anim
