#pragma once
// What the effect builders share: the sparkle templates, the illustration template
// and its picture sets, and the clip-making vocabulary the templates' animations are
// written in. Layout numbers are canvas units (centred, y up) at scale 1; the
// effects' parents put them in screen pixels (see Effects.h).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Sprite.h"

class pItemEffect;

namespace content::effects {

/// The sprite of that name in "img/gameparts"; null, with an error line, when the
/// atlas lacks it.
engine::ui::SpritePtr sprite(const std::string& name);

/// The hidden template of sparkle style `style` (0 … 4: stars, circles, twinkles,
/// bubbles, notes) under parent.
engine::GameObject& makeSparkleTemplate(engine::GameObject& parent, int style);
/// Number of sparkle styles.
constexpr int kSparkleStyles = 5;

/// The hidden illustration template under parent: an animator with "i_Pattern"
/// (four flight variants, played on the child "body") and the picture "body/Illust".
engine::GameObject& makeIllustrationTemplate(engine::GameObject& parent);
/// The picture side of the illustration template, in canvas units.
constexpr float kIllustSize = 96;
/// Fills the five picture sets from the atlas in the order of their voices; a
/// missing picture keeps its place as null so the others keep their voices.
void fillPictureSets(pItemEffect& effect);

// ---- clip vocabulary: keys are linear, so curves are sampled ----
using engine::anim::Key;
using engine::anim::Property;
using engine::anim::Track;
/// Half a turn in radians, for the curves' waves and circles.
constexpr float kPi = 3.14159265f;
/// f(u) for u in 0..1 sampled at steps + 1 keys from t0 to t1 (seconds); held
/// before and after.
Track curve(const std::string& path, Property property, float t0, float t1,
            const std::function<float(float)>& f, int steps = 12);
/// Keys as given: {time, value}, ….
Track keys(const std::string& path, Property property, std::vector<Key> k);
std::shared_ptr<engine::anim::Clip> clip(const std::string& name, float length, std::vector<Track> tracks);
/// Eases for the sampled curves, u in 0..1.
float easeOutCubic(float u);
float easeInCubic(float u);

} // namespace content::effects
