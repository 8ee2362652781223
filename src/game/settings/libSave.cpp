#include "game/settings/libSave.h"

#include <cerrno>
#include <cstdlib>

#include "engine/app/Prefs.h"
#include "engine/core/Assert.h"
#include "engine/core/Log.h"
#include "game/toolkit/libGame.h"

namespace {
constexpr std::int64_t kUtcKind = std::int64_t{1} << 62;
constexpr std::int64_t kTickMask = kUtcKind - 1;
// Ticks from 0001-01-01 to the Unix epoch.
constexpr std::int64_t kUnixEpochTicks = 621355968000000000;

std::string otherKey(int i) { return libSave::KEY_OTHER_DATA + std::to_string(i); }
std::string timeKey(int j) { return libSave::KEY_TIME_DATA + std::to_string(j); }
engine::Prefs& store() { return engine::Prefs::get(); }

// The callers keep to the slots dataInit made; a number outside them is their fault.
int slotIndex(int ono) {
    ENGINE_ASSERT(ono >= 0 && ono < libSave::otherd_max && ono < int(libSave::other_data.size()),
                  "an integer slot outside the store (or before dataInit)");
    return ono;
}
int timeIndex(int no) {
    ENGINE_ASSERT(no >= 0 && no < libSave::time_dat_max && no < int(libSave::last_datetime.size()),
                  "a time slot outside the store (or before dataInit)");
    return no;
}

bool anySlotStored() {
    for (int i = 0; i < libSave::otherd_max; ++i)
        if (store().hasKey(otherKey(i))) return true;
    return false;
}
} // namespace

int libSave::data_init = 0;
std::vector<int> libSave::other_data;
int libSave::otherd_max = 32;
int libSave::time_dat_max = 4;
std::vector<libSave::DateTime> libSave::last_datetime;

void libSave::awake() {
    libGame::log("libsave_init");
    singletonAwake();
}

bool libSave::dataInit(int max, int tmax) {
    data_init = store().getInt(KEY_DATA_INIT, 0);
    otherd_max = max;
    other_data.assign(static_cast<std::size_t>(max), 0);
    time_dat_max = tmax;
    last_datetime.assign(static_cast<std::size_t>(tmax), DateTime{});
    dataLoad();
    if (data_init == 0 && anySlotStored()) {
        // Slots without the mark: only damage to the mark itself leaves that, and a
        // first run would overwrite a parent's settings with the defaults.
        engine::log::warning(std::string("save store: \"") + KEY_DATA_INIT +
                             "\" is missing but slots are stored; not a first run, the mark is set again");
        data_init = 1;
        store().setInt(KEY_DATA_INIT, 1);
    }
    // The mark is only set here; the caller stores the defaults and flushes them
    // together with it, so the disk never holds a mark without its defaults.
    if (data_init == 0) store().setInt(KEY_DATA_INIT, 1);
    return data_init == 0;
}

void libSave::dataLoad() {
    for (int i = 0; i < otherd_max; ++i)
        other_data[i] = store().getInt(otherKey(i), 0);
    const DateTime now = utcNow();
    for (int j = 0; j < time_dat_max; ++j) {
        const std::string text = store().getString(timeKey(j), "");
        DateTime t = now;
        if (!text.empty() && !parseDateTime(text, t)) {
            // Never written by the toy; keep going with the time of loading.
            engine::log::warning("save store: " + timeKey(j) + " holds \"" + text +
                                 "\", not a time stamp; using the time of loading");
            t = now;
        }
        last_datetime[j] = t;
    }
}

void libSave::dataSave() {
    if (dataFlush()) libGame::log("save_now");
}

bool libSave::dataFlush() {
    for (int i = 0; i < otherd_max; ++i)
        store().setInt(otherKey(i), other_data[i]);
    for (int j = 0; j < time_dat_max; ++j)
        store().setString(timeKey(j), dateTimeText(last_datetime[j]));
    return store().save();
}

bool libSave::saveFailed() { return store().saveFailed(); }

void libSave::dataDelete() { store().deleteAll(); }

int libSave::otherdGet(int ono) { return other_data[slotIndex(ono)]; }

bool libSave::otherdStored(int ono) { return store().hasKey(otherKey(ono)); }

void libSave::otherdSet(int ono, int num) {
    other_data[slotIndex(ono)] = num;
    store().setInt(otherKey(ono), num);
}

libSave::Ticks libSave::timeSpanGet(int no) { return utcNow() - last_datetime[timeIndex(no)]; }

int libSave::timeSpanSeconds(int no) {
    const auto secs = std::chrono::duration_cast<std::chrono::seconds>(timeSpanGet(no)).count();
    return static_cast<int>(secs % 60);
}

void libSave::timeReset(int no) { last_datetime[timeIndex(no)] = utcNow(); }

void libSave::timeSave(int no) {
    store().setString(timeKey(no), dateTimeText(last_datetime[timeIndex(no)]));
    store().save();
}

libSave::DateTime libSave::utcNow() {
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration_cast<Ticks>(sinceEpoch) + Ticks(kUnixEpochTicks);
}

std::string libSave::dateTimeText(DateTime t) { return std::to_string((t.count() & kTickMask) | kUtcKind); }

bool libSave::parseDateTime(const std::string& text, DateTime& out) {
    errno = 0;
    char* end = nullptr;
    const long long b = std::strtoll(text.c_str(), &end, 10);
    // The whole text is the number: strtoll stops at a NUL byte inside the text too.
    if (errno != 0 || end == text.c_str() || end != text.c_str() + text.size()) return false;
    if ((b & ~kTickMask) != kUtcKind) return false;
    out = DateTime(b & kTickMask);
    return true;
}
