#pragma once
// The numbers the toy remembers between runs: an array of integer slots and a few
// UTC time stamps, each element under a key of its own in the preference store
// ("data_init", "other_data<i>", "time_data<j>"). Stores already written by the toy
// depend on this layout. Memory is the working copy; only dataSave, dataFlush and timeSave
// flush the store to disk (a first run's mark goes with the defaults, in one flush).
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "game/toolkit/libSingle.h"

class libSave : public libSingle<libSave> {
public:
    /// 100-nanosecond ticks, the unit of the stored stamps.
    using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10000000>>;
    /// A UTC time stamp as ticks since 0001-01-01 00:00:00 (proleptic Gregorian).
    using DateTime = Ticks;

    /// The first-run mark's key (1 once a run has started; missing on a first run).
    static constexpr const char* KEY_DATA_INIT = "data_init";
    /// The integer slots' key prefix: slot i is "other_data<i>".
    static constexpr const char* KEY_OTHER_DATA = "other_data";
    /// The time stamps' key prefix: stamp j is "time_data<j>".
    static constexpr const char* KEY_TIME_DATA = "time_data";

    /// The first-run mark as loaded: 0 on a first run.
    static int data_init;
    /// The integer slots in memory, otherd_max of them (the working copy).
    static std::vector<int> other_data;
    /// How many integer slots there are (dataInit's max).
    static int otherd_max;
    /// How many time stamps there are (dataInit's tmax).
    static int time_dat_max;
    /// The time stamps in memory, time_dat_max of them.
    static std::vector<DateTime> last_datetime;

    /// The class's name for log lines.
    const char* typeName() const override { return "libSave"; }
    /// The singleton check (the data itself is static and needs no instance).
    void awake() override;

    /// Sets the slot counts, loads the store; true on the very first run, whose mark
    /// is set in memory and reaches the disk with the caller's dataFlush.
    static bool dataInit(int max, int tmax);
    /// Reads every slot and stamp from the store into memory: a missing slot reads 0,
    /// a missing or unreadable stamp the time of loading (logged when unreadable).
    static void dataLoad();
    /// Writes every slot and flushes the store.
    static void dataSave();
    /// dataSave without its "save_now" line, which marks the saves a parent's actions
    /// cause; start-up flushes a first run's defaults with it. False when the store
    /// could not be written (it stays in memory).
    static bool dataFlush();
    /// Whether the last flush of the store failed.
    static bool saveFailed();
    /// Removes every key of the preference store, other modules' keys included.
    static void dataDelete();
    /// Integer slot `ono` (0 <= ono < otherd_max) from memory.
    static int otherdGet(int ono);
    /// Whether the store holds a key for integer slot `ono`.
    static bool otherdStored(int ono);
    /// Memory and the store's copy of that one key; no flush.
    static void otherdSet(int ono, int num);
    /// The time since stamp `no` (0 <= no < time_dat_max), by the wall clock.
    static Ticks timeSpanGet(int no);
    /// The seconds component (0 to 59) of timeSpanGet, not the total.
    static int timeSpanSeconds(int no);
    /// Sets stamp `no` to now, in memory only.
    static void timeReset(int no);
    /// Writes stamp `no` to the store and flushes the store.
    static void timeSave(int no);

    /// Now, in UTC.
    static DateTime utcNow();
    /// The stored text form: the decimal of ticks | (UTC kind << 62).
    static std::string dateTimeText(DateTime t);
    /// Parses the stored text form; false for text that is not a UTC stamp.
    static bool parseDateTime(const std::string& text, DateTime& out);
};
