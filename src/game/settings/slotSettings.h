#pragma once
// Slots stored from the command line (--set SLOT=VALUE), as if a parent had chosen
// them: only values a parent could choose, single slots first, then the slots that
// must agree with each other, then the game follows what was stored.
#include <string>

struct slotSettings {
    /// Stores one slot; false when the slot number or the value is not one a parent could choose.
    static bool set(const std::string& slot, const std::string& value);
    /// After every set(): one line naming the slots that do not agree (nothing is applied
    /// then), or empty once the stored values are applied (the volume level reaches the output).
    static std::string finish();
};
