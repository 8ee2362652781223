#pragma once
// The elevator scene's manager. It drives nothing yet: the car, its controller and
// the option gesture come with the elevator itself.
#include "game/frame/gmManager.h"

class ManagerElevator : public gmManager {
public:
    const char* typeName() const override { return "ManagerElevator"; }
};
