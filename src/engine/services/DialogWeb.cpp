// The browser's own dialog as the dialog: confirm() for two buttons (OK is the first,
// the positive one; Cancel the second), alert() for one. The page shows its own
// button texts, so the question must read well with OK and Cancel; a dialog of more
// buttons offers its first two. Both block the page until answered, and a finger or
// button held down when one opens is never heard going up: the dialog waits (a frame
// at a time, 2 s at most) until nothing touches the page, which for a tap is its
// release. The answer is there when the dialog closes; the pump delivers it.
#include <SDL.h>
#include <emscripten.h>

#include "engine/core/Log.h"
#include "engine/services/DialogBackends.h"

namespace engine::services {
namespace {

// 1: OK, 0: Cancel (or the page may not show dialogs), -1: the browser has no such dialog.
// clang-format off
EM_JS(int, askPage, (const char* text, int buttons), {
    var message = UTF8ToString(text);
    try {
        if (buttons < 2) {
            window.alert(message);
            return 1;
        }
        return window.confirm(message) ? 1 : 0;
    } catch (e) {
        console.warn('dialog: ' + e);
        return -1;
    }
});
// clang-format on

// Whether a finger (a mouse button counts as one) is down on the page.
bool touching() {
    if (SDL_GetMouseState(nullptr, nullptr) != 0) return true;
    for (int d = 0; d < SDL_GetNumTouchDevices(); ++d)
        if (SDL_GetNumTouchFingers(SDL_GetTouchDevice(d)) > 0) return true;
    return false;
}

class WebDialog final : public Dialog {
public:
    const char* backendName() const override { return "web"; }

protected:
    void open(const DialogRequest&) override {
        waiting_ = true;
        since_ = SDL_GetTicks();
    }

    void poll() override {
        constexpr Uint32 kLongestWaitMs = 2000; // a finger whose release the page missed
        if (!waiting_ || (touching() && SDL_GetTicks() - since_ < kLongestWaitMs)) return;
        waiting_ = false;
        const DialogRequest& request = current();
        if (request.buttons.size() > 2)
            log::warning("dialog: the browser offers two buttons; \"" + request.buttons[2] +
                         "\" and those after it are left out");
        const std::string text =
            request.title.empty() ? request.message : request.title + "\n\n" + request.message;
        const int said = askPage(text.c_str(), int(request.buttons.size()));
        if (said < 0) {
            log::warning("dialog: the browser cannot show a dialog here; no answer");
            return answered(kNotShown);
        }
        answered(said == 1 ? 0 : 1);
    }

private:
    bool waiting_ = false;
    Uint32 since_ = 0;
};

} // namespace

std::unique_ptr<Dialog> makePlatformDialog() { return std::make_unique<WebDialog>(); }

} // namespace engine::services
