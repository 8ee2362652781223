#include "game/settings/paramSave.h"

#include <optional>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "game/settings/libSave.h"
#include "game/settings/paramDat.h"

namespace {

struct SlotRange {
    paramSave::DAT slot;
    int min, max, fallback;
};

// The ranges of the slots with a meaning besides the options' (theirs come from the
// option table); a value outside one can only come from a damaged store, and the
// readers would index their tables with it.
constexpr SlotRange kOtherRanges[] = {
    {paramSave::OTHERD_VOL_OTHER, 0, paramValue::OPT_VOL_MAX, 5},
    // The camera mode's background: a scenery or one of the cameras.
    {paramSave::OTHERD_CAM_CHECK, 0, paramValue::CAMERA_BG + paramValue::CAMERA_CHOICES - 1, 0},
};
constexpr int kFloorMinDefault = paramSave::FLOOR_MIN_DEFAULT,
              kFloorMaxDefault = paramSave::FLOOR_MAX_DEFAULT;
constexpr int kVolumeDefault = 5;

// An option's slot holds one of its patterns, the first standing in for a damaged one.
std::optional<SlotRange> rangeOf(paramSave::DAT slot) {
    for (int opt = 0; opt < paramValue::OPT::max; ++opt)
        if (paramSave::OPT_SLOT[opt] == slot)
            return SlotRange{slot, 0, paramValue::OPTBTN_PAT_MAX[opt] - 1, 0};
    for (const SlotRange& r : kOtherRanges)
        if (r.slot == slot) return r;
    return std::nullopt;
}

// The slots whose fresh-install value is not 0; every other slot starts at 0, which
// is also what a missing key reads as.
constexpr std::pair<paramSave::DAT, int> kDefaults[] = {
    {paramSave::OTHERD_FLOOR_MIN, kFloorMinDefault},
    {paramSave::OTHERD_FLOOR_MAX, kFloorMaxDefault},
    {paramSave::OTHERD_VOL_OTHER, kVolumeDefault},
};

void repaired(paramSave::DAT slot, int was, const std::string& why, int now) {
    engine::log::warning("settings: slot " + std::to_string(slot) + " held " + std::to_string(was) + ", " +
                         why + "; repaired to " + std::to_string(now));
    paramSave::dSet(slot, now);
}

void repairFloorRange() {
    const int lo = paramSave::FloorMin(), hi = paramSave::FloorMax();
    if (paramSave::isFloorRange(lo, hi)) return;
    // A broken pair cannot be half trusted: both go back to the defaults.
    const std::string why =
        "floor range " + std::to_string(lo) + ".." + std::to_string(hi) + " is not a range of floors";
    if (lo != kFloorMinDefault) repaired(paramSave::OTHERD_FLOOR_MIN, lo, why, kFloorMinDefault);
    if (hi != kFloorMaxDefault) repaired(paramSave::OTHERD_FLOOR_MAX, hi, why, kFloorMaxDefault);
}

// A store can hold the first-run mark without the slots: a first run cut short by
// an older build flushed the mark before the defaults. Such a slot reads as 0
// (silence, floors 0..0), so it gets its default instead.
void defaultMissingSlots() {
    std::string given;
    for (const auto& [slot, value] : kDefaults) {
        if (libSave::otherdStored(slot)) continue;
        paramSave::dSet(slot, value);
        given += (given.empty() ? "" : ", ") + std::string("slot ") + std::to_string(slot) +
                 " := " + std::to_string(value);
    }
    if (!given.empty())
        engine::log::warning("settings: the store is marked initialised but lacks slots; repaired to "
                             "their defaults: " +
                             given);
}

} // namespace

void paramSave::load() {
    defaultMissingSlots();
    for (int slot = 0; slot < all_max; ++slot) {
        const std::optional<SlotRange> r = rangeOf(static_cast<DAT>(slot));
        const int v = r ? dGet(r->slot) : 0;
        if (r && (v < r->min || v > r->max))
            repaired(r->slot, v, "outside " + std::to_string(r->min) + ".." + std::to_string(r->max),
                     r->fallback);
    }
    repairFloorRange();
}

bool paramSave::valid(DAT dno, int num) {
    if (const std::optional<SlotRange> r = rangeOf(dno)) return num >= r->min && num <= r->max;
    // Each end alone: some other end makes a range with it.
    if (dno == OTHERD_FLOOR_MIN) return isFloorRange(num, FLOOR_TOP);
    if (dno == OTHERD_FLOOR_MAX) return isFloorRange(FLOOR_BOTTOM, num);
    return true;
}

int paramSave::designOf(DAT dno) {
    const int v = dGet(dno);
    return valid(dno, v) ? v : 0;
}

int paramSave::designShown(DAT dno, const char* who, const char* what) {
    const int v = dGet(dno);
    if (!valid(dno, v))
        engine::log::error(std::string(who) + ": no " + what + " design " + std::to_string(v) +
                           ", showing the first");
    return designOf(dno);
}

int paramSave::floorMinShown() {
    return isFloorRange(FloorMin(), FloorMax()) ? FloorMin() : FLOOR_MIN_DEFAULT;
}
int paramSave::floorMaxShown() {
    return isFloorRange(FloorMin(), FloorMax()) ? FloorMax() : FLOOR_MAX_DEFAULT;
}

std::string paramSave::pairProblem() {
    const int lo = FloorMin(), hi = FloorMax();
    if (isFloorRange(lo, hi)) return "";
    return "slots " + std::to_string(OTHERD_FLOOR_MIN) + "=" + std::to_string(lo) + " and " +
           std::to_string(OTHERD_FLOOR_MAX) + "=" + std::to_string(hi) +
           ": the lowest floor must be below the highest";
}

void paramSave::save() { libSave::dataSave(); }

bool paramSave::saveFailed() { return libSave::saveFailed(); }

void paramSave::deleteAll() {
    dInit(false);
    save();
}

void paramSave::dInit(bool /*del*/) {
    for (int slot = 0; slot < all_max; ++slot)
        dSet(static_cast<DAT>(slot), 0);
    for (const auto& [slot, value] : kDefaults)
        dSet(slot, value);
}

int paramSave::dGet(DAT dno) { return libSave::otherdGet(dno); }
void paramSave::dSet(DAT dno, int num) { libSave::otherdSet(dno, num); }

void paramSave::dChg(DAT dno, int chg, int max, int min) {
    int v = dGet(dno) + chg;
    if (v > max) v = max;
    if (v < min) v = min;
    dSet(dno, v);
}
