/*
 * Answers with the override while one is set, otherwise with SDL's first preferred locale, asked
 * anew on each call.
 */
#include "engine/services/SystemLanguage.h"

#include <SDL.h>

namespace engine::services {
namespace {
std::string& override_() {
    static std::string lang;
    return lang;
}
} // namespace

void setLanguageOverride(const std::string& lang) { override_() = lang; }

std::string systemLanguage() {
    if (!override_().empty()) return override_();
    std::string lang = "en";
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        // Copied now, because the SDL_free below releases the strings too.
        if (locales[0].language) lang = locales[0].language;
        SDL_free(locales);
    }
    return lang;
}

} // namespace engine::services
