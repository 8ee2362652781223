#pragma once
// The native yes/no dialog of the title (the home-page question): one persistent
// instance; a second dialog is refused while one is open. The dialog runs off the
// main thread; its answers are handed to the main thread.
#include <functional>
#include <string>

#include "engine/core/Component.h"

class CBNativeDialog : public engine::Component {
public:
    using Action = std::function<void()>;

    /// The one instance, made (and kept across scene loads) when there is none.
    static CBNativeDialog* Instance();

    Action _positiveButtonAction;
    Action _negativeButtonAction;
    Action _cancelAction;
    bool _isShow = false;

    /// Opens the dialog; false, doing nothing, while one is open.
    bool Show(const std::string& title, const std::string& message, const std::string& positiveButtonTitle,
              Action positiveButtonAction, const std::string& negativeButtonTitle, Action negativeButtonAction,
              bool isCancelable, Action cancelAction);
    void PositiveButtonAction();
    void NegativeButtonAction();

    const char* typeName() const override { return "CBNativeDialog"; }
};
