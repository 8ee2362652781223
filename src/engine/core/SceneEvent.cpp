/*
 * Maps the two scene enums to fixed words; a value outside their enumerators falls past the switch
 * and reads as "?".
 */
#include "engine/core/SceneEvent.h"

namespace engine {

const char* toText(SceneAction action) {
    switch (action) {
    case SceneAction::Load: return "load";
    case SceneAction::Activate: return "activate";
    }
    return "?";
}

const char* toText(LoadMode mode) {
    switch (mode) {
    case LoadMode::Direct: return "direct";
    case LoadMode::Background: return "background";
    }
    return "?";
}

} // namespace engine
