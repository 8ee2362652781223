/*
 * Exercises libSave against a real preference store in a temporary folder. dataInit fills the
 * in-memory slots and times from the store and returns true for a first run; otherdSet changes
 * memory and store, and dataSave puts everything on disk. reopen() stands for the next run, so
 * whatever was not flushed is gone after it. The DateTimeText cases check the text form of the
 * stored times without a store.
 */
#include <gtest/gtest.h>

#include "SaveStoreFixture.h"

using Store = SaveStoreFixture;
using engine::Prefs;

TEST_F(Store, FreshInstallMarksFirstRunAndZeroesEverySlot) {
    EXPECT_TRUE(libSave::dataInit(2048, 4));
    EXPECT_EQ(Prefs::get().getInt("data_init"), 1);
    for (int i = 0; i < 2048; ++i)
        ASSERT_EQ(libSave::otherdGet(i), 0) << i;
    const auto now = libSave::utcNow();
    // A new install stamps its times with the moment of loading; five seconds leave room for a
    // slow machine.
    for (int j = 0; j < 4; ++j)
        EXPECT_LT(std::chrono::abs(now - libSave::last_datetime[j]), std::chrono::seconds(5));
    reopen();
    EXPECT_FALSE(Prefs::get().hasKey("data_init"))
        << "the mark waits for the defaults: a run cut short here is a first run again";
    EXPECT_TRUE(libSave::dataInit(2048, 4));
    // This flush makes the mark last, and only after it does dataInit stop reporting a first run.
    libSave::dataSave();
    reopen();
    EXPECT_EQ(Prefs::get().getInt("data_init"), 1);
    EXPECT_FALSE(libSave::dataInit(2048, 4));
}

TEST_F(Store, SaveWritesExactlyTheLayoutKeysAndASecondRunLoadsThem) {
    libSave::dataInit(2048, 4);
    libSave::otherdSet(108, 3);
    libSave::otherdSet(2047, -7);
    libSave::dataSave();
    reopen();
    // 2048 slots + 4 times + the data_init mark = 2053 keys; one more or one fewer means the
    // layout has changed.
    EXPECT_EQ(Prefs::get().keyCount(), 2053u);
    EXPECT_TRUE(Prefs::get().hasKey("other_data0"));
    EXPECT_TRUE(Prefs::get().hasKey("other_data2047"));
    EXPECT_TRUE(Prefs::get().hasKey("time_data3"));
    EXPECT_FALSE(libSave::dataInit(2048, 4));
    EXPECT_EQ(libSave::otherdGet(108), 3);
    EXPECT_EQ(libSave::otherdGet(2047), -7);
}

TEST_F(Store, SparseStoreReadsAbsentKeysAsZero) {
    // With the mark present this is a later run, and gaps between the stored slots read as 0.
    Prefs::get().setInt("data_init", 1);
    Prefs::get().setInt("other_data5", 7);
    EXPECT_FALSE(libSave::dataInit(2048, 4));
    EXPECT_EQ(libSave::otherdGet(5), 7);
    EXPECT_EQ(libSave::otherdGet(4), 0);
    EXPECT_EQ(libSave::otherdGet(6), 0);
}

// The mark lost to damage (a value of the wrong type falls back to absent) must not
// turn a parent's store into a first run, whose defaults would overwrite it.
TEST_F(Store, SlotsWithoutTheMarkAreNotAFirstRun) {
    Prefs::get().setInt("other_data103", 2);
    EXPECT_FALSE(libSave::dataInit(2048, 4));
    EXPECT_EQ(libSave::otherdGet(103), 2);
    // Loading puts the lost mark back, so the store is whole again for the next run.
    EXPECT_EQ(Prefs::get().getInt("data_init"), 1);
}

TEST_F(Store, OtherdSetWritesThroughWithoutFlushing) {
    libSave::dataInit(2048, 4);
    libSave::otherdSet(101, 2);
    EXPECT_EQ(Prefs::get().getInt("other_data101"), 2);
    reopen();
    EXPECT_FALSE(Prefs::get().hasKey("other_data101"));
}

TEST(DateTimeText, PacksUtcTicksAsTheStoredDecimal) {
    const libSave::DateTime newYear(638396640000000000);
    // The two highest bits hold the kind, 01 for UTC, which adds 2^62: 638396640000000000 +
    // 4611686018427387904 = 5250082658427387904.
    EXPECT_EQ(libSave::dateTimeText(newYear), "5250082658427387904");
    libSave::DateTime back;
    ASSERT_TRUE(libSave::parseDateTime("5250082658427387904", back));
    EXPECT_EQ(back, newYear);
}

TEST(DateTimeText, RejectsWhatTheToyNeverWrites) {
    libSave::DateTime t;
    // The two long stamps carry the same ticks as the valid one and differ only in the kind bits;
    // the last entry does not fit into 64 bits.
    for (const char* bad : {"", "abc", "12x", "638396640000000000" /* kind 00 */,
                            "-3973289378427387904" /* kind 11 */, "99999999999999999999999"})
        EXPECT_FALSE(libSave::parseDateTime(bad, t)) << bad;
    // The explicit length of 24 (19 digits, the NUL and 4 letters) keeps the tail, which a plain
    // literal would lose at the NUL.
    const std::string nulInside("5250082658427387904\0junk", 24);
    EXPECT_FALSE(libSave::parseDateTime(nulInside, t)) << "a stamp followed by a NUL byte and more";
}

TEST_F(Store, EmptyOrDamagedTimeKeyLoadsAsTheTimeOfLoading) {
    Prefs::get().setInt("data_init", 1);
    Prefs::get().setString("time_data1", "not a time");
    Prefs::get().setString("time_data2", "");
    Prefs::get().setString("time_data3", "5250082658427387904");
    libSave::dataInit(2048, 4);
    const auto now = libSave::utcNow();
    EXPECT_LT(std::chrono::abs(now - libSave::last_datetime[1]), std::chrono::seconds(5));
    EXPECT_LT(std::chrono::abs(now - libSave::last_datetime[2]), std::chrono::seconds(5));
    EXPECT_EQ(libSave::last_datetime[3], libSave::DateTime(638396640000000000));
    // Saving replaces the unusable text with the time chosen at loading, so the next run reads a
    // proper stamp, exact to the tick.
    libSave::dataSave();
    libSave::DateTime saved;
    ASSERT_TRUE(libSave::parseDateTime(Prefs::get().getString("time_data2"), saved));
    EXPECT_EQ(saved, libSave::last_datetime[2]);
}

TEST_F(Store, TimeSpanSecondsIsTheSecondsComponent) {
    libSave::dataInit(2048, 4);
    libSave::last_datetime[0] = libSave::utcNow() - std::chrono::seconds(65);
    // 65 s is 1 min 5 s, and only the 5 is returned: the result stays below 60 and is not the
    // total elapsed time.
    EXPECT_EQ(libSave::timeSpanSeconds(0), 5);
}
