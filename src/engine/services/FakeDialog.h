#pragma once
// A dialog for tests: it records every dialog shown and is answered from outside,
// as a user would, at the next pump.
#include <vector>

#include "engine/services/Dialog.h"

namespace engine::services {

class FakeDialog final : public Dialog {
public:
    const char* backendName() const override { return "fake"; }
    /// Every dialog shown, in order.
    std::vector<DialogRequest> shown;
    /// While set, each dialog fails to appear (answered kNotShown at the next pump).
    bool failing = false;

    /// The user presses button `index`, or closes the dialog (kCancelled). False
    /// when no dialog is open.
    bool press(int index);
    bool answerFromScript(bool yes) override { return press(yes ? 0 : 1); }

protected:
    void open(const DialogRequest& request) override;
};

} // namespace engine::services
