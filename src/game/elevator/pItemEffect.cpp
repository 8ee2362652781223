#include "game/elevator/pItemEffect.h"

void pItemEffect::loopAct() {}
void pItemEffect::efcPush(engine::Vec3) {}
void pItemEffect::playVoice(int) {}
void pItemEffect::remapRefs(const engine::RefRemap&) {}
