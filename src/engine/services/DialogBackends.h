#pragma once
// The dialog backends this program ships.
#include <memory>

#include "engine/services/Dialog.h"

namespace engine::services {

/// SDL's message box. With `ownThread` it runs on a thread of its own (the UI
/// thread), so the frames go on while it is open; without, it blocks the caller
/// until answered (for platforms without threads).
std::unique_ptr<Dialog> makeSdlDialog(bool ownThread = true);
/// The dialog of the platform the program was built for: SDL's message box on a
/// thread of its own on the desktop, the browser's confirm() in a page.
std::unique_ptr<Dialog> makePlatformDialog();
/// Shows nothing (headless runs): the dialog waits for answerFromScript; the
/// trace hears of it through the dialog listener.
std::unique_ptr<Dialog> makeRecordingDialog();

} // namespace engine::services
