#pragma once
// The launch sequence, run once before the first scene loads.

struct libInit {
    static void LoadManagerScene();
    /// The scale and game resolution chosen for a screen of w x h pixels.
    struct Resolution {
        float scale;
        int width, height;
    };
    static Resolution chooseResolution(float w, float h);
};
