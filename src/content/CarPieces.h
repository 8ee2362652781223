#pragma once
// The small vocabulary the car's builders share: sprites of the game atlas by
// name, pictures at a sprite's own size or stretched over a rectangle, and the
// design letters of the sprite names.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/ui/Sprite.h"

namespace content::car {

/// The designs of every part of the car: four each.
constexpr int kDesigns = 4;

/// "A" … "D" for designs 0 … 3, as the sprite names spell them.
std::string letter(int design);
/// The sprite of that name in "img/gameparts"; null, with an error line, when the
/// atlas lacks it (the picture then draws nothing rather than a white box).
engine::ui::SpritePtr sprite(const std::string& name);
/// An image at the sprite's own size and pivot, its origin at pos.
engine::GameObject& picture(engine::GameObject& parent, const std::string& name,
                            const std::string& spriteName, engine::Vec2 pos);
/// An image of the sprite stretched over `area` (parent units, x/y the minimum corner).
engine::GameObject& stretched(engine::GameObject& parent, const std::string& name,
                              const std::string& spriteName, engine::Rect area);
/// An empty object at pos, to hold others.
engine::GameObject& holder(engine::GameObject& parent, const std::string& name, engine::Vec2 pos);
/// The canvas size (units) the scene is built for: the reference fitted to the screen.
engine::Vec2 canvasSize();

} // namespace content::car
