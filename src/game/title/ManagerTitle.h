#pragma once
// The title scene's manager. It shows nothing of its own yet: the car, the start
// and camera buttons and the home-page dialog come with the title screen.
#include "game/frame/gmManager.h"

class ManagerTitle : public gmManager {
public:
    const char* typeName() const override { return "ManagerTitle"; }
};
