// The page says where its packs stand (web/delivery.js): window.elevatorPacks maps each
// pack's name to "pending" until its files are in place, then "ready"; a page without it
// has none to wait for.
#include <emscripten.h>

#include <string>

namespace engine::lateAssets {

bool pageSaysPending(const std::string& pack) {
    return EM_ASM_INT(
               {
                   var packs = typeof window != "undefined" ? window["elevatorPacks"] : undefined;
                   if (!packs) return 0;
                   var name = UTF8ToString($0);
                   var names = name ? [name] : Object.keys(packs);
                   return names.some(function(n) { return packs[n] == "pending"; }) ? 1 : 0;
               },
               pack.c_str()) != 0;
}

} // namespace engine::lateAssets
