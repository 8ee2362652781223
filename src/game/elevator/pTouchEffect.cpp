#include "game/elevator/pTouchEffect.h"

void pTouchEffect::loopAct() {}
void pTouchEffect::efcPush(engine::Vec3) {}
void pTouchEffect::remapRefs(const engine::RefRemap&) {}
