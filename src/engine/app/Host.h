#pragma once
// What hosts the program: a desktop process or a page in a browser. Everything that
// differs between the two outside the services (the frame loop, the page's life,
// where saved files go) is behind these calls; HostDesktop.cpp and HostWeb.cpp are
// the two backends, and the build compiles the one of its platform.
//
// Rules:
// - A frame runs only from the loop, on the main thread, never inside another frame.
// - In a browser the page drives the frames: runMainLoop returns before the first one,
//   so nothing the loop uses may live on its caller's stack.
#include <functional>
#include <optional>

namespace engine::host {

struct MainLoop {
    /// One frame that counts `dt` seconds; false ends the run (no further frame).
    std::function<bool(double dt)> frame;
    /// Runs once after the last frame; returns the program's exit code.
    std::function<int()> finish;
    /// The frame rate to hold, asked again before each frame (where the host paces).
    std::function<int()> frameRate;
    /// The page was hidden (true) or shown again while no frame runs: a browser runs
    /// no frames for a hidden page. Never called by the desktop, whose window reports
    /// the same as events of a frame.
    std::function<void(bool hidden)> pageHidden;
    /// Paced: frames follow the display, each counting the real time since the last.
    /// Unpaced (headless): one frame after the other at once.
    bool paced = true;
    /// Every frame counts this, paced or not; otherwise the first counts `firstDt`.
    std::optional<double> fixedDt;
    double firstDt = 1.0 / 60.0;
};

/// Runs the frames to the end and returns finish()'s code; in a browser, returns 0 at
/// once and the page's animation frames run the loop from then on.
int runMainLoop(MainLoop loop);

/// Called after a file of the user's data folder was written: the browser copies its
/// folder into IndexedDB (a failure is logged); on the desktop a written file is stored.
void persistUserData();

/// Whether the program may end itself (the back key on the title quits): a page in a
/// browser cannot close itself, and a program that ended would leave it dead.
bool mayEnd();

} // namespace engine::host
