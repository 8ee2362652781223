#include "game/elevator/partsDoor.h"

#include "engine/core/GameObject.h"
#include "game/toolkit/libAnim.h"

void partsDoor::open(bool openf) {
    now_mov = true;
    libAnim::setBool(gameObject(), BL_OPEN, openf);
    check_tag = openf ? TAG_WAIT_OPEN : TAG_WAIT_CLOSE;
}

void partsDoor::update() {
    if (now_mov && libAnim::chkTag(gameObject(), check_tag)) now_mov = false;
}

// A movement cut short by hiding would otherwise wait for ever for a tag that the
// restarted animator never reaches (it rests closed).
void partsDoor::onEnable() { stop(); }
void partsDoor::onDisable() { stop(); }

void partsDoor::stop() {
    now_mov = false;
    check_tag.clear();
}
