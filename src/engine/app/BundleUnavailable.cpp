// A build without an archive reader (the browser build, which has no PhysFS): a
// bundle's file is still read, but no archive opens, so whatever loads bundles
// hears why and carries on without them, as with a damaged archive.
#include "engine/app/Bundle.h"

namespace engine {

std::unique_ptr<Bundle> Bundle::open(std::vector<std::uint8_t>, std::string& why) {
    why = "this build has no archive reader, so it reads no asset bundles";
    return nullptr;
}

Bundle::~Bundle() = default;

std::optional<std::vector<std::uint8_t>> Bundle::read(const std::string&, std::string& why) const {
    why = "this build has no archive reader";
    return std::nullopt;
}

} // namespace engine
