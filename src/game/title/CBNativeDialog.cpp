/*
 * Puts one question at a time to the dialog service and turns the numbered answer into one of the
 * stored actions. Show() raises _isShow once the service has accepted the request; the answer
 * arrives later through answered(), unless dismiss() takes the negative path first. While _isShow
 * stays up, further questions are turned away.
 */
#include "game/title/CBNativeDialog.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/services/Dialog.h"

using engine::services::Dialog;

CBNativeDialog* CBNativeDialog::Instance() {
    if (CBNativeDialog* live = instance_.get()) return live;
    CBNativeDialog* found = engine::World::get().findObjectOfType<CBNativeDialog>();
    if (!found) found = &engine::GameObject::create("CBNativeDialog").addComponent<CBNativeDialog>();
    instance_ = found;
    engine::World::get().dontDestroyOnLoad(found->gameObject());
    return found;
}

bool CBNativeDialog::Show(const std::string& title, const std::string& message,
                          const std::string& positiveButtonTitle, Action positiveButtonAction,
                          const std::string& negativeButtonTitle, Action negativeButtonAction,
                          bool isCancelable, Action cancelAction) {
    if (_isShow) return false;
    engine::services::DialogRequest request{title, message, {positiveButtonTitle}, isCancelable};
    if (!negativeButtonTitle.empty()) request.buttons.push_back(negativeButtonTitle);
    // The callback holds a Ref instead of a bare this, because the answer can come after the
    // component has gone; it is then dropped.
    const bool shown =
        Dialog::get().show(std::move(request), [self = engine::Ref<CBNativeDialog>(this)](int answer) {
            if (CBNativeDialog* live = self.get()) live->answered(answer);
        });
    if (!shown) {
        // Someone else's dialog is on screen; this one would have to wait behind it.
        engine::log::warning("CBNativeDialog: another dialog is open; '" + message + "' is not shown");
        return false;
    }
    // Stored only after the service has accepted, so a refused request leaves the earlier actions
    // untouched.
    _positiveButtonAction = std::move(positiveButtonAction);
    _negativeButtonAction = std::move(negativeButtonAction);
    _cancelAction = std::move(cancelAction);
    cancelable_ = isCancelable;
    _isShow = true;
    return true;
}

bool CBNativeDialog::showing() {
    // Reads instance_ directly: Instance() would create an object merely to report that nothing is
    // open.
    const CBNativeDialog* live = instance_.get();
    return live && live->_isShow;
}

void CBNativeDialog::dismiss() {
    if (!_isShow) return;
    Dialog::get().dismiss();
    NegativeButtonAction();
}

void CBNativeDialog::PositiveButtonAction() { runThenClose(_positiveButtonAction); }
void CBNativeDialog::NegativeButtonAction() { runThenClose(_negativeButtonAction); }

void CBNativeDialog::runThenClose(const Action& action) {
    // A copy: the stored actions may be replaced while this one runs.
    if (Action run = action) run();
    _isShow = false;
}

void CBNativeDialog::answered(int answer) {
    // The numbers are positions in the button list built by Show(): 0 is the positive title, 1 the
    // negative one, which is in the list only when its title was not empty.
    switch (answer) {
    case 0: PositiveButtonAction(); return;
    case 1: NegativeButtonAction(); return;
    case Dialog::kCancelled:
        if (cancelable_) {
            runThenClose(_cancelAction);
            return;
        }
        // A desktop window can always be closed; a question that may not be
        // cancelled counts as unanswered then.
        engine::log::info("CBNativeDialog: the dialog was closed without an answer");
        break;
    default: engine::log::warning("CBNativeDialog: the dialog could not be shown; nothing was asked"); break;
    }
    _isShow = false;
}
