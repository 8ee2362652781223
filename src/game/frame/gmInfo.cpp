/*
 * Chooses the ad unit ids: a well-formed id from the environment wins, otherwise the test id is
 * used.
 */
#include "game/frame/gmInfo.h"

#include <cctype>
#include <cstdlib>

#include "engine/core/Log.h"

namespace {
// The length is checked first so that no index passes the end; the cast is needed because isdigit
// is undefined for negative char values.
bool digitsAt(const std::string& s, std::size_t from, std::size_t count) {
    if (from + count > s.size()) return false;
    for (std::size_t i = from; i < from + count; ++i)
        if (!std::isdigit(static_cast<unsigned char>(s[i]))) return false;
    return true;
}
} // namespace

bool gmInfo::isAdUnitId(const std::string& id) {
    static const std::string prefix = "ca-app-pub-";
    // The prefix has 11 characters, so the slash sits at index 27 and a whole id is 38 long.
    const std::size_t slash = prefix.size() + 16;
    return id.size() == slash + 1 + 10 && id.compare(0, prefix.size(), prefix) == 0 &&
           digitsAt(id, prefix.size(), 16) && id[slash] == '/' && digitsAt(id, slash + 1, 10);
}

std::string gmInfo::adUnitFromEnvironment(const char* variable, const char* fallback) {
    const char* value = std::getenv(variable);
    // An unset or empty variable falls back silently; only a malformed value is logged.
    if (!value || !*value) return fallback;
    if (isAdUnitId(value)) return value;
    engine::log::warning(std::string(variable) + " is not an ad unit id; the test unit is used");
    return fallback;
}

const std::string& gmInfo::admob_banner_id() {
    // Being static, the id is read once, at the first call; later changes to the variable have no
    // effect.
    static const std::string id = adUnitFromEnvironment("ELEVATOR_ADMOB_BANNER_ID", TEST_BANNER_ID);
    return id;
}

const std::string& gmInfo::admob_inter_id() {
    static const std::string id = adUnitFromEnvironment("ELEVATOR_ADMOB_INTER_ID", TEST_INTER_ID);
    return id;
}
