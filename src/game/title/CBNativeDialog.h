#pragma once
// The native yes/no dialog of the title (the home-page question): one persistent
// instance; a second dialog is refused while one is open. The dialog itself runs
// off the main thread (the dialog service's UI thread), but its answers come back
// through the service's pump, so the button actions run on the main thread, where
// they may touch the game.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class CBNativeDialog : public engine::Component {
public:
    using Action = std::function<void()>;

    /// The one instance: the remembered one while it lives, else one found among
    /// the objects, else a new object "CBNativeDialog"; kept across scene loads.
    static CBNativeDialog* Instance();

    Action _positiveButtonAction;
    Action _negativeButtonAction;
    Action _cancelAction;
    bool _isShow = false;

    /// Opens the dialog; false, doing nothing, while one is open. An empty negative
    /// title leaves the negative button out; a cancelable dialog closed without a
    /// button runs cancelAction.
    bool Show(const std::string& title, const std::string& message, const std::string& positiveButtonTitle,
              Action positiveButtonAction, const std::string& negativeButtonTitle,
              Action negativeButtonAction, bool isCancelable, Action cancelAction);
    /// Runs the positive action, if any, then the dialog counts as closed.
    void PositiveButtonAction();
    void NegativeButtonAction();
    /// Its asker has gone (the scene changed): the open dialog counts as answered
    /// with the negative button at once, and the answer it still owes is dropped.
    void dismiss();
    /// Whether a dialog of the one instance is open (none exists: false).
    static bool showing();

    const char* typeName() const override { return "CBNativeDialog"; }

private:
    /// The dialog service's answer, on the main thread.
    void answered(int answer);
    /// Runs `action`, then the dialog counts as closed (a Show from inside the
    /// action is still refused).
    void runThenClose(const Action& action);

    static inline engine::Ref<CBNativeDialog> instance_;
    bool cancelable_ = false;
};
