/*
 * Undoes, module by module, what a run set up: it removes backends and listeners, closes the sound
 * device and the preference store, then empties the folders and the log's state. The steps run
 * strictly in the order written, and the two ends of that order matter most: objects first, log
 * last.
 */
#include "engine/app/ProcessState.h"

#include "engine/anim/Sampling.h"
#include "engine/app/Input.h"
#include "engine/app/Paths.h"
#include "engine/app/Prefs.h"
#include "engine/app/QuitSignal.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/services/Ads.h"
#include "engine/services/Camera.h"
#include "engine/services/Dialog.h"
#include "engine/services/Network.h"
#include "engine/services/Share.h"
#include "engine/services/SystemLanguage.h"
#include "engine/services/UrlOpener.h"
#include "engine/ui/Screenshot.h"

namespace engine {

void resetProcessState() {
    // Objects may stop a camera, release a channel or write a log line as they go.
    World::reset(); // also the clock and its time scale

    services::Camera::install(nullptr);
    services::Camera::setListener({});
    services::Ads::install(nullptr);
    services::Dialog::install(nullptr);
    services::Dialog::setListener({});
    services::Share::install(nullptr);
    services::UrlOpener::install(nullptr);
    services::setReachabilityProbe(nullptr);
    services::setLanguageOverride("");

    audio::closeDevice();
    audio::useGameClock(false);
    audio::paceToRecording(false);
    audio::setPlaybackListener(nullptr);
    audio::setMasterVolume(1);

    anim::spriteResolver = nullptr;
    ui::setScreenshotTaker(nullptr);
    Input::reset();
    Screen::reset();
    // The store closes while the identity and the folders are still set; they are emptied only
    // afterwards.
    Prefs::get().close();
    quitsignal::reset();
    paths::setIdentity({});
    paths::setAssets("");
    paths::setUserData("");
    // Last, so that a line logged by an earlier step still finds the log's listeners.
    log::reset();
}

} // namespace engine
