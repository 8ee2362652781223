/*
 * Reads file names from a zip's central directory without unpacking anything. listing() has
 * endRecord() search backwards for the end record, takes the directory's place, size and entry
 * count from it, then walks the entries in turn. le16() and le32() check no bounds, so each caller
 * must first prove that the bytes exist. Any failure discards the names gathered so far.
 */
#include "engine/app/ZipDirectory.h"

namespace engine::zip {
namespace {

constexpr std::uint32_t kEndSignature = 0x06054b50;
constexpr std::uint32_t kEntrySignature = 0x02014b50;
constexpr std::size_t kEndSize = 22;   // end of central directory, without its comment
constexpr std::size_t kEntrySize = 46; // central directory entry, without its name, extra and comment
constexpr std::size_t kMaxComment = 0xffff;

std::uint32_t le16(std::span<const std::uint8_t> b, std::size_t at) {
    return std::uint32_t(b[at]) | std::uint32_t(b[at + 1]) << 8;
}
std::uint32_t le32(std::span<const std::uint8_t> b, std::size_t at) {
    return le16(b, at) | le16(b, at + 2) << 16;
}

// Where the end record starts: the last signature whose comment runs exactly to the end.
std::optional<std::size_t> endRecord(std::span<const std::uint8_t> b) {
    // Without this the unsigned subtraction below would wrap.
    if (b.size() < kEndSize) return std::nullopt;
    const std::size_t last = b.size() - kEndSize;
    // A comment's length has 16 bits, which bounds the search: in 100000 bytes it runs from 99978
    // down to 34443.
    const std::size_t first = last > kMaxComment ? last - kMaxComment : 0;
    // Comparing before the decrement lets the scan include offset 0 and still end: with 22 bytes,
    // only 0 is tried.
    for (std::size_t at = last + 1; at-- > first;)
        if (le32(b, at) == kEndSignature && at + kEndSize + le16(b, at + 20) == b.size()) return at;
    return std::nullopt;
}

} // namespace

std::optional<std::vector<std::string>> listing(std::span<const std::uint8_t> b, std::string& why) {
    const auto end = endRecord(b);
    if (!end) {
        why = "no zip directory at its end (not a zip archive, or cut short)";
        return std::nullopt;
    }
    const std::uint32_t disk = le16(b, *end + 4), dirDisk = le16(b, *end + 6);
    const std::uint32_t onDisk = le16(b, *end + 8), count = le16(b, *end + 10);
    const std::uint32_t dirSize = le32(b, *end + 12), dirAt = le32(b, *end + 16);
    // All-ones fields are zip64's sign that the real values are stored elsewhere.
    if (count == 0xffff || dirSize == 0xffffffff || dirAt == 0xffffffff) {
        why = "a zip64 archive, which bundles may not be";
        return std::nullopt;
    }
    if (disk != 0 || dirDisk != 0 || onDisk != count) {
        why = "a multi-disk zip archive, which bundles may not be";
        return std::nullopt;
    }
    // Widened before adding, since a 32-bit sum could wrap to a small number and pass.
    if (std::size_t(dirAt) + dirSize > *end) {
        why = "its zip directory points past the end of the file";
        return std::nullopt;
    }
    std::vector<std::string> names;
    std::size_t at = dirAt;
    const std::size_t dirEnd = std::size_t(dirAt) + dirSize;
    for (std::uint32_t i = 0; i < count; ++i) {
        // The size test comes first because it guards the signature read; a count larger than the
        // directory holds also ends here.
        if (at + kEntrySize > dirEnd || le32(b, at) != kEntrySignature) {
            why = "entry " + std::to_string(i + 1) + " of its zip directory is damaged";
            return std::nullopt;
        }
        const std::size_t nameLen = le16(b, at + 28);
        // Three variable-length parts follow the fixed 46 bytes; a 5-byte name alone puts the next
        // entry 51 bytes on.
        const std::size_t next = at + kEntrySize + nameLen + le16(b, at + 30) + le16(b, at + 32);
        if (next > dirEnd) {
            why = "entry " + std::to_string(i + 1) + " of its zip directory runs past the directory";
            return std::nullopt;
        }
        std::string name(reinterpret_cast<const char*>(b.data() + at + kEntrySize), nameLen);
        // The empty test protects back(), which is undefined on an empty string.
        if (!name.empty() && name.back() != '/') names.push_back(std::move(name));
        at = next;
    }
    return names;
}

} // namespace engine::zip
