#include "engine/app/Utf8Locale.h"

#include <langinfo.h>

#include <clocale>
#include <cstdlib>
#include <string>

namespace engine::utf8locale {
namespace {

constexpr const char* kUtf8 = "C.UTF-8";

// The character set of the locale `name` names for character types ("" for the
// environment's); empty when the C library has no such locale. The program's own
// locale is left as it was found.
std::string codesetOf(const char* name) {
    const std::string saved = std::setlocale(LC_CTYPE, nullptr);
    std::string codeset;
    if (std::setlocale(LC_CTYPE, name)) codeset = nl_langinfo(CODESET);
    std::setlocale(LC_CTYPE, saved.c_str());
    return codeset;
}

} // namespace

void ensureForMessageBoxes() {
    if (codesetOf("") == "UTF-8" || codesetOf(kUtf8) != "UTF-8") return;
    const char* all = std::getenv("LC_ALL");
    setenv(all && *all ? "LC_ALL" : "LC_CTYPE", kUtf8, 1);
}

} // namespace engine::utf8locale
