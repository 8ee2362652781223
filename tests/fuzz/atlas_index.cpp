// The sprite atlas index (assets/img/<name>.json). Any text gives an atlas, empty
// when the index is unusable; every sprite in it lies inside its page with a positive,
// finite size and scale. Pages come from a stand-in loader: three 2048 x 2048 pages
// as the shipped atlas has, and none for a name that ends in ".missing".
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "Check.h"
#include "engine/ui/Atlas.h"

namespace {
constexpr int kPageSide = 2048;

std::shared_ptr<engine::ui::Texture> page(const std::string& file, std::string& why) {
    static const std::shared_ptr<engine::ui::Texture> shared =
        engine::ui::Texture::create(kPageSide, kPageSide);
    const std::string missing = ".missing";
    if (file.size() >= missing.size() &&
        file.compare(file.size() - missing.size(), missing.size(), missing) == 0) {
        why = "no such file";
        return nullptr;
    }
    return shared;
}

bool finite(float v) { return std::isfinite(v); }
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = fuzz::quietLog();
    (void)quiet;
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto atlas = engine::ui::Atlas::fromIndex(text, "fuzz.json", page);
    FUZZ_CHECK(atlas);
    for (const auto& [name, s] : atlas->sprites()) {
        FUZZ_CHECK(s && s->name == name && s->texture);
        const engine::Rect& r = s->rect;
        FUZZ_CHECK(finite(r.x) && finite(r.y) && finite(r.w) && finite(r.h));
        FUZZ_CHECK(r.x >= 0 && r.y >= 0 && r.w > 0 && r.h > 0);
        FUZZ_CHECK(r.x + r.w <= kPageSide + 0.01f && r.y + r.h <= kPageSide + 0.01f);
        FUZZ_CHECK(finite(s->pixelsPerUnit) && s->pixelsPerUnit > 0);
        FUZZ_CHECK(finite(s->pivot.x) && finite(s->pivot.y));
        FUZZ_CHECK(atlas->find(name) == s);
    }
    return 0;
}
