#pragma once
// The names a zip archive lists, in the order of its central directory: the order
// in which the archive was written (zip tools and libraries write entries as they
// are added). PhysFS answers an archive's folders in its own order, so the bundle
// loader takes the order from here and the contents from PhysFS.
// Folder entries (names ending in '/') are left out. Multi-disk and zip64 archives
// are refused: a bundle is one ordinary archive.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine::zip {

/// The file names of the archive in `bytes`, in central-directory order; none, with
/// `why` set, when the bytes are no readable zip archive.
std::optional<std::vector<std::string>> listing(std::span<const std::uint8_t> bytes, std::string& why);

} // namespace engine::zip
