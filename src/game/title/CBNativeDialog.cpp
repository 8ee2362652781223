// Placeholder until the dialog service lands: no dialog is ever shown.
#include "game/title/CBNativeDialog.h"

CBNativeDialog* CBNativeDialog::Instance() { return nullptr; }

bool CBNativeDialog::Show(const std::string&, const std::string&, const std::string&, Action, const std::string&,
                          Action, bool, Action) {
    return false;
}

void CBNativeDialog::PositiveButtonAction() {}
void CBNativeDialog::NegativeButtonAction() {}
