#include "engine/app/ParentsConfig.h"

#include <fstream>

#include "engine/core/Log.h"

namespace engine {
namespace {

std::string trimmed(const std::string& s) {
    const auto b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return "";
    return s.substr(b, s.find_last_not_of(" \t\r") - b + 1);
}

} // namespace

ParentsConfig readParentsConfig(const std::string& file) {
    ParentsConfig config;
    std::ifstream in(file);
    if (!in) return config;
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        line = trimmed(line.substr(0, line.find('#')));
        if (line.empty()) continue;
        const auto eq = line.find('=');
        const std::string key = trimmed(line.substr(0, eq)),
                          value = eq == std::string::npos ? "" : trimmed(line.substr(eq + 1));
        if (key == "kiosk" && (value == "1" || value == "0")) {
            config.kiosk = value == "1";
            continue;
        }
        if (key == "lang" && (value == "ja" || value == "en")) {
            config.lang = value;
            continue;
        }
        log::warning(file + ":" + std::to_string(number) + ": '" + line +
                     "' is not understood (kiosk=1, kiosk=0, lang=ja or lang=en); the line is ignored");
    }
    return config;
}

} // namespace engine
