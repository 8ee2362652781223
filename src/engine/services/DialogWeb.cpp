// The browser's own dialog as the dialog: confirm() for two buttons (OK is the first,
// the positive one; Cancel the second), alert() for one. The page shows its own
// button texts, so the question must read well with OK and Cancel; a dialog of more
// buttons offers its first two. Both block the page until answered, so the answer
// is there when open() returns and the pump delivers it as from any backend.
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

class WebDialog final : public Dialog {
public:
    const char* backendName() const override { return "web"; }

protected:
    void open(const DialogRequest& request) override {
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
};

} // namespace

std::unique_ptr<Dialog> makePlatformDialog() { return std::make_unique<WebDialog>(); }

} // namespace engine::services
