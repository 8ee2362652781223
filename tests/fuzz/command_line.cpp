// The command line: the input split on NUL bytes into arguments, as the kernel hands
// them over. Any arguments parse or give one message; what parses lies in the ranges
// the options promise.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "Check.h"
#include "engine/app/CommandLine.h"

namespace {
void checkSize(const engine::Size& s) {
    FUZZ_CHECK(s.w >= 16 && s.h >= 16 && s.w <= 16384 && s.h <= 16384);
    FUZZ_CHECK(static_cast<long long>(s.w) * s.h <= 8192LL * 8192);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> args;
    std::string word;
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0) {
            args.push_back(word);
            word.clear();
        } else {
            word += static_cast<char>(data[i]);
        }
    }
    if (!word.empty()) args.push_back(word);

    const engine::ParsedCommandLine parsed = engine::parseCommandLine(args);
    if (!parsed.error.empty()) return 0;
    const engine::Options& o = parsed.options;
    checkSize(o.window);
    checkSize(o.screen);
    if (o.fixedDt) FUZZ_CHECK(std::isfinite(*o.fixedDt) && *o.fixedDt >= 1e-4);
    if (o.seconds) FUZZ_CHECK(std::isfinite(*o.seconds) && *o.seconds > 0);
    if (o.frames) FUZZ_CHECK(*o.frames >= 1);
    for (const auto& shot : o.screenshots)
        FUZZ_CHECK(std::isfinite(shot.at) && shot.at >= 0 && !shot.file.empty());
    for (const auto& slot : o.slots)
        FUZZ_CHECK(!slot.slot.empty() && !slot.value.empty());
    FUZZ_CHECK(o.lang.empty() || o.lang == "ja" || o.lang == "en");
    FUZZ_CHECK(o.camera.empty() || o.camera == "none" || o.camera == "test" || o.camera == "v4l2");
    FUZZ_CHECK(o.cameraMode.empty() || o.cameraMode == "on" || o.cameraMode == "off");
    return 0;
}
