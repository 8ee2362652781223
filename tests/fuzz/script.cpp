// The harness's script text (--script FILE). Any text reads as commands or as one
// message naming its line, never both; commands come in time order with times,
// fingers and positions in their ranges. Each line alone reads as it does in the file.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "Check.h"
#include "engine/app/Script.h"

namespace {
void checkCommand(const engine::ScriptCommand& c) {
    using Kind = engine::ScriptCommand::Kind;
    using Space = engine::ScriptPoint::Space;
    FUZZ_CHECK(std::isfinite(c.at) && c.at >= 0);
    FUZZ_CHECK(c.finger >= 0 && c.finger <= 19);
    if (c.kind == Kind::Down || c.kind == Kind::Move) {
        if (c.point.space == Space::Object)
            FUZZ_CHECK(!c.point.name.empty());
        else
            FUZZ_CHECK(std::isfinite(c.point.xy.x) && std::isfinite(c.point.xy.y));
    }
    if (c.kind == Kind::Dialog) FUZZ_CHECK(c.text == "yes" || c.text == "no");
    if (c.kind == Kind::KeyDown || c.kind == Kind::KeyUp || c.kind == Kind::Dump ||
        c.kind == Kind::Screenshot)
        FUZZ_CHECK(!c.text.empty());
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const engine::ParsedScript script = engine::parseScript(text, "fuzz.script");
    if (!script.error.empty()) {
        FUZZ_CHECK(script.commands.empty());
        FUZZ_CHECK(script.error.rfind("fuzz.script:", 0) == 0);
        return 0;
    }
    for (std::size_t i = 0; i < script.commands.size(); ++i) {
        checkCommand(script.commands[i]);
        FUZZ_CHECK(script.commands[i].line >= 1);
        if (i > 0) FUZZ_CHECK(script.commands[i - 1].at <= script.commands[i].at);
    }

    // The first line on its own.
    const engine::ParsedLine line = engine::parseScriptLine(text.substr(0, text.find('\n')));
    FUZZ_CHECK(line.error.empty() || line.commands.empty());
    for (const auto& c : line.commands)
        checkCommand(c);
    return 0;
}
