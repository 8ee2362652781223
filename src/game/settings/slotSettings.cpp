/*
 * Takes settings as pairs of text and stores a pair only when both halves parse whole, the slot is
 * in range and the value suits it. Pairs are compared with each other only in finish(), so one
 * set() may leave a disagreement that a later one settles.
 */
#include "game/settings/slotSettings.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

#include "engine/audio/Audio.h"
#include "game/settings/paramDat.h"
#include "game/settings/paramSave.h"

namespace {

// errno is cleared first because strtol() does not reset it on success. "12x" fails on its
// leftover text, and text without digits fails because end has not moved.
bool parseInt(const std::string& text, long& out) {
    errno = 0;
    char* end = nullptr;
    out = std::strtol(text.c_str(), &end, 10);
    return errno == 0 && end != text.c_str() && *end == '\0';
}

} // namespace

bool slotSettings::set(const std::string& slot, const std::string& value) {
    long s = 0, v = 0;
    if (!parseInt(slot, s) || !parseInt(value, v)) return false;
    if (s < 0 || s >= paramSave::all_max || v < INT_MIN || v > INT_MAX) return false;
    const auto dno = static_cast<paramSave::DAT>(s);
    if (!paramSave::valid(dno, static_cast<int>(v))) return false;
    paramSave::dSet(dno, static_cast<int>(v));
    return true;
}

std::string slotSettings::finish() {
    if (std::string problem = paramSave::pairProblem(); !problem.empty()) return problem;
    // Launch applied the level it loaded; a --set one comes after it.
    engine::audio::setMasterVolume(paramDat::volOther_getF());
    return "";
}
