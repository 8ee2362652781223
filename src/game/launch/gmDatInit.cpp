// gmDat::init is the launch's, not the toolkit's where gmDat lives: it reads the settings,
// and the save store and the settings model must be loaded before any scene reads an option.
#include "engine/audio/Audio.h"
#include "engine/services/SystemLanguage.h"
#include "game/settings/libSave.h"
#include "game/settings/paramDat.h"
#include "game/settings/paramSave.h"
#include "game/toolkit/gmDat.h"
#include "game/toolkit/libGame.h"

void gmDat::init() {
    libGame::log("gmdat_init");
    if (libSave::dataInit(paramSave::all_max, 4)) {
        paramSave::dInit(false);
        libSave::dataFlush(); // the defaults reach the disk together with the first-run mark
        libGame::log("data first");
    }
    libGame::log("data chk_b" + std::to_string(libSave::otherdGet(2039)));
    paramSave::load();
    libGame::log("data chk_c" + std::to_string(libSave::otherdGet(2039)));
    engine::audio::setMasterVolume(paramDat::volOther_getF());
    now_lang_jp = engine::services::systemLanguage() == "ja";
}
