#pragma once
// The builders of the options panel's parts; OptionsPanel.cpp puts them together and
// hands the parts to the manager. Names of the objects a script or a test reaches:
// "opt_<option>" (opt_ev_button … opt_effect), "obj_btnU", "obj_btnD", "obj_vol_other"
// with "hit_volf_0" … "hit_volf_5", "Flag" and "Gauge", "btn_close", "btn_btitle".
#include <memory>
#include <string>

#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

class pPausebtn;
class pFloorbtn;
namespace engine::ui {
class Image;
}

namespace content::options {

// ---- pieces ----
/// A sprite stretched over size by its middle only: the rim (units) at each corner
/// keeps its shape, as a rounded tile needs when it becomes a board.
engine::GameObject& sliced(engine::GameObject& parent, const std::string& name, const std::string& spriteName,
                           engine::Vec2 size, float rim, engine::Color tint);
/// A caption in the captions' look: dark ink with a white rim. English in the rounded
/// Latin face, Japanese in the rounded Japanese one.
engine::GameObject& caption(engine::GameObject& parent, const std::string& name, const std::string& text,
                            bool japanese, int fontSize, engine::Color ink);
/// The same with a rim of another colour (light ink on a dark rim).
engine::GameObject& caption(engine::GameObject& parent, const std::string& name, const std::string& text,
                            bool japanese, int fontSize, engine::Color ink, engine::Color rim);
/// A language group (children "Jp" and "En") of two caption pictures at pos.
engine::GameObject& spriteCaption(engine::GameObject& parent, const std::string& stem, engine::Vec2 pos);
/// A language group of two text captions at pos.
engine::GameObject& textCaption(engine::GameObject& parent, const std::string& name, const std::string& jp,
                                const std::string& en, engine::Vec2 pos);

// ---- animators ----
/// An option button: rests in "Idle" (tagged "Wait"); "t_Hit" plays a short dip
/// and spring of the whole button, back to the resting state.
std::shared_ptr<const engine::anim::AnimatorController> optionPressController();
/// The close and title buttons: "t_Hit" plays a press and ends held down in a state
/// tagged "Exit"; "b_On" is there for the press to set.
std::shared_ptr<const engine::anim::AnimatorController> exitPressController();
/// A floor handle lit while "b_On".
std::shared_ptr<const engine::anim::AnimatorController> handleController();

// ---- parts ----
/// Option button `opt` (paramValue::OPT) in its cell.
pPausebtn& buildOptionButton(engine::GameObject& board, int opt);
/// The floor-range control with its handles, bar, labels and touch zones.
pFloorbtn& buildFloorControl(engine::GameObject& board);
/// The volume gauge root "obj_vol_other" with its six level areas, marker and bar.
engine::GameObject& buildVolumeGauge(engine::GameObject& board);
/// A round button (base and icon) at pos, with the exit press animator.
engine::GameObject& buildRoundButton(engine::GameObject& board, const std::string& name,
                                     const std::string& iconSprite, engine::Vec2 pos);
/// The ring around the close button, filled by the idle time (radial, from the top).
engine::ui::Image& buildIdleRing(engine::GameObject& closeButton);

} // namespace content::options
