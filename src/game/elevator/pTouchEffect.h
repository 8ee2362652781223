#pragma once
// The sparkle under every new finger: a copy of the chosen style's template at the
// touch, removed again 3 s later (real time), and the touch sound. It shows a sparkle
// softly where others have just landed (EffectCrowd), so that a slapping hand twinkles
// instead of flashing. A sparkle's animation steps on a 60 Hz grid of its own age,
// however the frames fall, and its pictures sit on whole pixels: every sparkle of a
// style then shows the same poses, which the renderer draws once and copies after that.
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "game/elevator/EffectCrowd.h"

class pTouchEffect : public engine::Component {
public:
    struct EFCT_SET {
        enum : int { no1, no2, no3, no4, no5, max };
    };
    /// A crowded sparkle: this much of its opacity and of its size.
    static constexpr float SOFT_ALPHA = 0.15f;
    static constexpr float SOFT_SCALE = 0.7f;
    /// Sparkles in their show at once, at most: ten fingers tapping twice within a
    /// show (the longest lasts 1.1 s of game time), and some over. Past it a crowded tap shows none
    /// (the sparkles already there twinkle for it) and a full one takes the place of
    /// the oldest. A thousand would cost the frame its pace.
    static constexpr int MOST_SHOWING = 24;

    /// One template per touch style (O_EFC), set by the scene.
    std::vector<engine::Ref<engine::GameObject>> _obj_effect =
        std::vector<engine::Ref<engine::GameObject>>(EFCT_SET::max);
    /// Parent of the sparkles.
    engine::Ref<engine::GameObject> _efc_trans;

    /// For every touch that began this frame: the touch sound and a sparkle.
    void loopAct();
    /// One sparkle at pos (relative to the screen centre, y up).
    void efcPush(engine::Vec3 pos);
    /// The sparkles' animations, to the grid step their age has reached.
    void update() override;

    const char* typeName() const override { return "pTouchEffect"; }
    std::unique_ptr<Component> clone() const override { return cloneAs(*this); }
    void remapRefs(const engine::RefRemap& remap) override;

private:
    struct Showing {
        engine::Ref<engine::GameObject> sparkle;
        engine::Ref<engine::anim::Animator> show; // stepped here, not by the animate phase
        double born;                              // game time
        long steps = 0;                           // grid steps shown
    };
    /// Whether a sparkle may start, making room when it is a full one.
    bool roomFor(bool crowded);
    /// Lets go of the sparkles whose show is over.
    void forgetEnded();

    EffectCrowd crowd_;
    std::vector<Showing> showing_;
};
