#pragma once
// A ninth option, as a newcomer would add it: one more row of the option table
// (src/game/toolkit/paramValue.h), kept in a spare slot. The probe builds take it in
// ahead of every source (-include), so the toy itself never sees it.
#define PARAMVALUE_MORE_OPTIONS(X) X(probe, OTHERD_STYLE_B, 3)
