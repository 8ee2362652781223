// The preference store's file text (prefs.json). Whatever the text, reading it never
// crashes; a store that reads is written so that it reads back whole, with no damage,
// and writing that again gives the same text.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "Check.h"
#include "engine/app/Prefs.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = fuzz::quietLog();
    (void)quiet;
    const std::string text(reinterpret_cast<const char*>(data), size);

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
