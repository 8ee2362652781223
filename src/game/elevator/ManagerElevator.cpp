// Placeholder bodies until the controller lands; the scene links against them.
#include "game/elevator/ManagerElevator.h"

void ManagerElevator::startEx() {}
void ManagerElevator::updateEx() {}
void ManagerElevator::partsUpdate() {}
int ManagerElevator::fMin() { return 0; }
int ManagerElevator::fMax() { return 0; }
partsButton* ManagerElevator::actBtn() const { return nullptr; }
partsDisplay* ManagerElevator::actDisplay() const { return nullptr; }
partsDoor* ManagerElevator::actDoor() const { return nullptr; }
partsBg* ManagerElevator::actBg() const { return nullptr; }
engine::GameObject* ManagerElevator::scpOpen() const { return nullptr; }
void ManagerElevator::stateChange(int) {}
void ManagerElevator::evPushNumBtn(int) {}
bool ManagerElevator::evDoorOC(bool) { return false; }
int ManagerElevator::evBtnOn_Upper() const { return -1; }
int ManagerElevator::evBtnOn_Lower() const { return -1; }
int ManagerElevator::evBtnOn_All() const { return -1; }
bool ManagerElevator::actEvButton() { return false; }
void ManagerElevator::loop_Opt_or_Tap() {}
void ManagerElevator::act_ChangeCamera(int) {}
void ManagerElevator::stop_Camera() {}
int ManagerElevator::getBg() const { return 0; }
void ManagerElevator::bgFloorPos() {}
void ManagerElevator::evMoveInit(bool) {}
void ManagerElevator::evMoveLoop() {}
void ManagerElevator::evMove_Upd() {}
void ManagerElevator::evMove_actBg1() {}
void ManagerElevator::evMove_End() {}
void ManagerElevator::optStart() {}
void ManagerElevator::optEnd() {}
void ManagerElevator::optChange(int, int) {}
void ManagerElevator::optFloorChg() {}
