#pragma once
// The engine's and the game's process-wide state reset around each test.
#include "game/launch/gmProcess.h"
#include "unit/engine/app/ProcessFixture.h"

using GameProcessFixture = FreshProcess<gmProcess::reset>;
