// The page says where its late pack stands (web/late-assets.js): window.elevatorLate.state
// is "pending" until the files are in place; a page without one has none to wait for.
#include <emscripten.h>

namespace engine::lateAssets {

bool pageSaysPending() {
    return EM_ASM_INT({
               var late = typeof window != "undefined" ? window["elevatorLate"] : undefined;
               return late && late["state"] != "ready" ? 1 : 0;
           }) != 0;
}

} // namespace engine::lateAssets
