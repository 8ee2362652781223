// The preference store's file text (prefs.json). Whatever the text, reading it never
// crashes and the one-pass reading of a plain store agrees with reading the whole
// document; a store that reads is written so that it reads back whole, with no
// damage, and writing that again gives the same text.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "Check.h"
#include "engine/app/Prefs.h"
#include "engine/app/PrefsFormat.h"

namespace {
// Both readings of the text, compared as written back (NaN equals NaN there).
void readingsAgree(const std::string& text) {
    namespace pf = engine::prefsformat;
    pf::Values fast, whole;
    std::vector<std::string> fastDamage, wholeDamage;
    std::string fastWhy, wholeWhy;
    const bool fastOk = pf::read(text, fast, fastDamage, fastWhy);
    FUZZ_CHECK(fastOk == pf::readWhole(text, whole, wholeDamage, wholeWhy));
    FUZZ_CHECK(fastDamage == wholeDamage && fastWhy == wholeWhy);
    FUZZ_CHECK(pf::write(fast) == pf::write(whole));
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = fuzz::quietLog();
    (void)quiet;
    const std::string text(reinterpret_cast<const char*>(data), size);
    readingsAgree(text);

    engine::Prefs first;
    std::vector<std::string> damage;
    std::string why;
    if (!first.readText(text, damage, why)) {
        FUZZ_CHECK(!why.empty());
        FUZZ_CHECK(first.keyCount() == 0);
        return 0;
    }
    const std::string saved = first.text();

    engine::Prefs second;
    std::vector<std::string> damageAgain;
    FUZZ_CHECK(second.readText(saved, damageAgain, why));
    FUZZ_CHECK(damageAgain.empty());
    FUZZ_CHECK(second.keyCount() == first.keyCount());
    FUZZ_CHECK(second.text() == saved);
    return 0;
}
