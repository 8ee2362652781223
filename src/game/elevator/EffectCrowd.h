#pragma once
// Where taps land thickly, the effects that follow hold back. Ten fingers slapping
// the screen several times a second would otherwise light and darken whole patches of
// it faster than three times a second, the most a child's eyes should be shown over a
// quarter of a 10-degree field (about 250 pixels across on a tablet held close):
// each sparkle and each picture that lands is a flash where it lands. An effect that
// lands within RADIUS of one that began less than SECONDS ago is crowded; the caller
// then shows it softly, or lets the one already there stand for it.
#include <vector>

#include "engine/core/Math.h"

class EffectCrowd {
public:
    /// Canvas units: most of a field, so that one hand's five fingers are one crowd.
    static constexpr float RADIUS = 200;
    /// Two uncrowded effects a second at most in any one place, each a flash or two.
    static constexpr float SECONDS = 0.8f;

    /// Whether an effect at `pos` (canvas units) would be crowded now.
    bool crowded(engine::Vec3 pos);
    /// A full effect began at `pos` now (unscaled game time): it crowds others for SECONDS.
    void landed(engine::Vec3 pos);

private:
    struct Landing {
        engine::Vec3 pos;
        double at;
    };
    std::vector<Landing> recent_;
};
