#pragma once
// One option button of the options panel. Each press plays the button's short hit
// animation; when the animator rests again (a state tagged "Wait") the option steps
// to its next pattern, wrapping to the first, the picture follows, the slot is set
// (not flushed) and the callback hears the new pattern. Every press adds its own
// step, so two quick presses step twice. The press sound is the panel's business.
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Sprite.h"

class pPausebtn : public engine::Component {
public:
    /// One picture per pattern, index = pattern, shown on `_chg_obj`'s image.
    std::vector<engine::ui::SpritePtr> img_btnset;
    /// The object whose image shows the pattern's picture (owned by the panel).
    engine::Ref<engine::GameObject> _chg_obj;
    /// The pattern shown, 0 .. sele_max - 1.
    int now_select = 0;
    /// The patterns the option cycles through (paramDat::optbtnPatMax).
    int sele_max = 1;
    /// Hears the new pattern after each step (the panel hands it to the car).
    std::function<void(int)> _act_cb = [](int) {};
    /// The option the button is bound to (paramValue::OPT).
    int now_opt = 0;
    /// For a button whose pictures are made of several objects (texts) rather than
    /// one sprite: one object per pattern; only the current pattern's is switched on.
    std::vector<engine::Ref<engine::GameObject>> obj_patset;

    /// Binds the button to option _d (paramValue::OPT) and shows its stored pattern;
    /// a stored pattern at or beyond the count shows as 0 and nothing is stored.
    void init(int _d, std::function<void(int)> act_cb);
    /// Steps the pattern by add, wrapping to 0 at the count; shows and returns it.
    int chgBtn(int add);
    /// Whether touch tno lies on the button; a hit starts the press.
    bool touchChk(int tno);

    /// The class's name for log lines.
    const char* typeName() const override { return "pPausebtn"; }

private:
    /// The step that follows the press animation.
    void stepAfterPress();
};
