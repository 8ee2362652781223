// Reading a bundle's file whole, the same with or without an archive reader.
#include "engine/app/Bundle.h"
#include "engine/core/FileRead.h"

namespace engine {

std::optional<std::vector<std::uint8_t>> Bundle::readWhole(const std::string& path, std::string& why) {
    const file::Read in = file::read(path, file::Kind::bundle);
    if (!in.ok()) {
        why = in.why();
        return std::nullopt;
    }
    return std::vector<std::uint8_t>(in.bytes.begin(), in.bytes.end());
}

} // namespace engine
