#pragma once
// The launch sequence, run once before the first scene loads.

struct libInit {
    /// The launch: the persistent services (libSound, libSceneFade, canvasField), the
    /// settings and the language (gmDat::init), the scene flow's overlay, then the game
    /// resolution from the screen. Once, after the engine is up and before any scene.
    static void LoadManagerScene();
    /// The scale and game resolution chosen for a screen of w x h pixels.
    struct Resolution {
        float scale;       ///< game pixels per screen pixel
        int width, height; ///< the game resolution, in pixels
    };
    /// The screen's shape at 640 pixels high, unless it is taller than 2:3 (h / w >= 1.5,
    /// a tall portrait screen): then at 960 wide.
    static Resolution chooseResolution(float w, float h);
};
