// The browser host. The page owns the thread: a frame runs from its animation frame
// callback (emscripten's main loop) and must return to the page, which is why the
// loop lives here and not on a stack. Besides the frames:
// - A hidden page gets no animation frames, so hiding and showing reach the program
//   straight from the page's events (visibilitychange, pagehide, pageshow).
// - The sound's context belongs to the page (web/page.js makes it in the first touch
//   and resumes it at every touch); SDL takes it from there.
// - The data folder sits in an IndexedDB-backed folder (HostWeb.pre.js mounts it, the
//   page fills it before main); each save writes what changed there at once.
// - A page cannot close itself: the program never ends by its own choice.
// - Without threads, what decodes ahead natively decodes after each frame here.
#include <emscripten.h>

#include <chrono>
#include <utility>

#include "engine/app/Host.h"
#include "engine/core/Background.h"
#include "engine/core/Log.h"

namespace engine::host {
namespace {

using Clock = std::chrono::steady_clock;

// The page has no threads: content decodes ahead in what a 60 Hz frame leaves over
// (at least one job a frame, so a long one still moves on).
constexpr double kDecodeSlice = 0.008;

struct PageLoop {
    MainLoop loop;
    Clock::time_point last;
    bool counting =
        false; // false: the next frame counts firstDt (the first, or the first after a hidden spell)
    bool ended = false;
    bool shown = false; // the first frame is on the page
};

PageLoop& page() {
    static PageLoop p;
    return p;
}

void onAnimationFrame(void*) {
    PageLoop& p = page();
    if (p.ended) return;
    const Clock::time_point now = Clock::now();
    double dt = p.loop.firstDt;
    if (p.loop.fixedDt)
        dt = *p.loop.fixedDt;
    else if (p.loop.paced && p.counting)
        dt = std::chrono::duration<double>(now - p.last).count();
    p.last = now;
    p.counting = true;
    if (p.loop.frame(dt)) {
        // The page shows a frame only once this returns: the first goes up at once.
        if (p.shown) background::runQueuedHere(kDecodeSlice);
        p.shown = true;
        return;
    }
    p.ended = true;
    emscripten_cancel_main_loop();
    if (p.loop.finish) p.loop.finish();
    p.loop = {}; // what the frames held goes now; the page itself stays
}

// The page's events. (JavaScript: clang-format would break its operators.)
// clang-format off
EM_JS(void, watchPage, (), {
    var hidden = function(yes) { _elevator_page_hidden(yes ? 1 : 0); };
    document.addEventListener('visibilitychange', function() { hidden(document.hidden); });
    window.addEventListener('pagehide', function() { hidden(true); });
    window.addEventListener('pageshow', function(e) { if (e.persisted) hidden(false); });
});

// The changed files into IndexedDB, issued before this returns (HostWeb.pre.js).
EM_JS(void, syncUserData, (), {
    if (Module['elevatorPersist'])
        Module['elevatorPersist']();
    else
        _elevator_user_data_synced(0);
});
// clang-format on

} // namespace

int runMainLoop(MainLoop loop) {
    PageLoop& p = page();
    p = PageLoop{};
    p.loop = std::move(loop);
    watchPage();
    // fps 0: the browser's animation frames; simulate_infinite_loop 0: return to main,
    // which returns to the page (the runtime stays, -sEXIT_RUNTIME=0).
    emscripten_set_main_loop_arg(onAnimationFrame, nullptr, 0, 0);
    if (!p.loop.paced) emscripten_set_main_loop_timing(EM_TIMING_SETIMMEDIATE, 0);
    return 0;
}

void persistUserData() { syncUserData(); }

bool mayEnd() { return false; }

} // namespace engine::host

extern "C" {

EMSCRIPTEN_KEEPALIVE void elevator_page_hidden(int hidden) {
    engine::host::PageLoop& p = engine::host::page();
    if (p.ended || !p.loop.pageHidden) return;
    // The frames stop while hidden; the first one back counts as a fresh start.
    if (!hidden) p.counting = false;
    p.loop.pageHidden(hidden != 0);
}

// A failed copy is said once, and again only after one has worked.
EMSCRIPTEN_KEEPALIVE void elevator_user_data_synced(int ok) {
    static bool failing = false;
    if (ok) {
        if (failing) engine::log::info("preferences: the browser keeps the settings again");
        failing = false;
        return;
    }
    if (!failing)
        engine::log::warning("preferences: the browser did not keep the settings (IndexedDB); they last "
                             "until the page closes");
    failing = true;
}

} // extern "C"
