#pragma once
// The language the user prefers, as a lower-case ISO 639 code ("ja", "en" …).
#include <string>

namespace engine::services {

/// The first preferred locale of the system, or the override; "en" when the system
/// reports none (as under LANG=C).
std::string systemLanguage();
/// Replaces what the system reports (--lang); empty: ask the system again.
void setLanguageOverride(const std::string& lang);

} // namespace engine::services
