// The values here are the ones the statics' definitions start with; a new static of
// the game gets its line here too.
#include "game/launch/gmProcess.h"

#include "engine/app/ProcessState.h"
#include "game/ads/libAdg.h"
#include "game/ads/libGate.h"
#include "game/settings/libSave.h"
#include "game/settings/paramDat.h"
#include "game/toolkit/gmDat.h"
#include "game/toolkit/libGame.h"

void gmProcess::reset() {
    engine::resetProcessState();

    libGame::sc_width = libGame::gm_width = libGame::safe_width = libGame::mst_width;
    libGame::sc_height = libGame::gm_height = libGame::safe_height = libGame::mst_height;
    libGame::gm_aspect = 1.5f;
    libGame::rn_holder = 1;

    gmDat::now_lang_jp = true;
    paramDat::setWidth(libGame::mst_width);
    paramDat::mode_camera = false;
    paramDat::cameraNum_Set(0);

    libSave::data_init = 0;
    libSave::other_data.clear();
    libSave::otherd_max = 32;
    libSave::time_dat_max = 4;
    libSave::last_datetime.clear();

    libAdg_First::_first_init = false;
    libGate::revoke();
}
