#pragma once
// How a clip's tracks are read at a moment and written to the objects they key.
#include <functional>
#include <string>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/ui/Sprite.h"

namespace engine {
class GameObject;
}

namespace engine::anim {

/// Turns a sprite name of a sprite key into a sprite. The application sets it (the
/// atlas lives above this module); while it is empty, sprite keys change nothing.
using SpriteResolver = std::function<ui::SpritePtr(const std::string&)>;
extern SpriteResolver spriteResolver;

/// Linear between keys (in time order), the first or last value outside them; 0
/// without keys.
float sampleKeys(const std::vector<Key>& keys, float t);
/// The last key at or before t (the first key before the first); nullptr without keys.
const SpriteKey* sampleSprite(const std::vector<SpriteKey>& keys, float t);
/// The clip's own time for a state that has run `stateTime` seconds: wrapped when
/// the clip loops, held at its end otherwise.
float clipTime(const Clip& clip, float stateTime);

/// Writes the track's value at clip time t to `target`. A part the object lacks (no
/// image for a fill key, say) is left alone.
void applyTrack(GameObject& target, const Track& track, float t);

} // namespace engine::anim
