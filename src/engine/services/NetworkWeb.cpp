// A browser's guess at being online: navigator.onLine (false only when the device
// has no network at all; it asks no server either).
#include <emscripten.h>

#include "engine/services/Network.h"

namespace engine::services {
namespace {

// clang-format off
EM_JS(int, pageOnline, (), {
    return (typeof navigator === 'undefined' || navigator.onLine !== false) ? 1 : 0;
});
// clang-format on

} // namespace

bool platformOnline() { return pageOnline() != 0; }

} // namespace engine::services
