/*
 * Records each request and hands presses, or kNotShown while failing, to answered() for a pump to
 * deliver.
 */
#include "engine/services/FakeDialog.h"

namespace engine::services {

bool FakeDialog::press(int index) {
    // Only the upper end is checked, so kCancelled (-1) passes.
    if (!isOpen() || index >= int(current().buttons.size())) return false;
    answered(index);
    return true;
}

void FakeDialog::open(const DialogRequest& request) {
    shown.push_back(request);
    if (failing) answered(kNotShown);
}

} // namespace engine::services
