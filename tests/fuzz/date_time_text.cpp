// The stored time stamp's text ("time_data<j>" in the store). Any text parses or is
// refused without a crash; a text that parses stands for a stamp whose own text parses
// back to it; and every stamp the toy can hold comes back from its text unchanged.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "Check.h"
#include "game/settings/libSave.h"

namespace {
constexpr std::int64_t kTickLimit = std::int64_t{1} << 62;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    libSave::DateTime t{};
    if (libSave::parseDateTime(text, t)) {
        FUZZ_CHECK(text.find('\0') == std::string::npos);
        FUZZ_CHECK(t.count() >= 0 && t.count() < kTickLimit);
        libSave::DateTime back{};
        FUZZ_CHECK(libSave::parseDateTime(libSave::dateTimeText(t), back));
        FUZZ_CHECK(back == t);
    }

    // The first eight bytes as a tick count within the stamp's range.
    if (size >= sizeof(std::int64_t)) {
        std::int64_t raw = 0;
        std::memcpy(&raw, data, sizeof raw);
        const libSave::DateTime stamp(raw & (kTickLimit - 1));
        libSave::DateTime back{};
        FUZZ_CHECK(libSave::parseDateTime(libSave::dateTimeText(stamp), back));
        FUZZ_CHECK(back == stamp);
    }
    return 0;
}
