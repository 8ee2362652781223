#pragma once
// An asset bundle: a zip archive read whole into memory and mounted from there with
// PhysFS. Its list is the order of the archive's own directory (see ZipDirectory.h),
// folders left out; its files are read through PhysFS, stored or deflated alike.
// Each bundle is mounted at a mount point of its own, so one file opened twice, or
// two bundles holding the same names, never see each other; closing (destroying)
// the bundle unmounts it and frees the bytes. Main thread only. A build without
// PhysFS (BundleUnavailable.cpp) reads the file but opens no archive.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class Bundle {
public:
    /// The whole file at `path`; none, with `why` set, when it cannot be read.
    static std::optional<std::vector<std::uint8_t>> readWhole(const std::string& path, std::string& why);
    /// Opens the archive held in `bytes` (the bundle keeps them); null, with `why`
    /// set, when they are no zip archive PhysFS can open.
    static std::unique_ptr<Bundle> open(std::vector<std::uint8_t> bytes, std::string& why);
    ~Bundle();
    Bundle(const Bundle&) = delete;
    Bundle& operator=(const Bundle&) = delete;

    /// The archive's file paths, in the order the archive lists them.
    const std::vector<std::string>& entries() const { return entries_; }
    /// The contents of one listed file; none, with `why` set, when it cannot be read.
    std::optional<std::vector<std::uint8_t>> read(const std::string& entry, std::string& why) const;

private:
    Bundle() = default;
    std::vector<std::uint8_t> bytes_; // PhysFS reads them while the bundle is mounted
    std::vector<std::string> entries_;
    std::string mountName_, mountPoint_;
};

} // namespace engine
