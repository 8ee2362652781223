#include "engine/app/Bundle.h"

#include <physfs.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "engine/app/ZipDirectory.h"

namespace engine {
namespace {
namespace fs = std::filesystem;

std::string physfsError() { return PHYSFS_getErrorByCode(PHYSFS_getLastErrorCode()); }

// PhysFS starts once, on the first bundle, and stays up for the rest of the run.
bool physfsReady(std::string& why) {
    if (PHYSFS_isInit()) return true;
    if (PHYSFS_init(nullptr)) return true;
    why = "the archive reader did not start (" + physfsError() + ")";
    return false;
}

// Every mount gets a name and a place of its own.
unsigned nextMount() {
    static unsigned n = 0;
    return ++n;
}

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
struct PhysfsCloser {
    void operator()(PHYSFS_File* f) const { PHYSFS_close(f); }
};
} // namespace

std::optional<std::vector<std::uint8_t>> Bundle::readWhole(const std::string& path, std::string& why) {
    std::error_code ec;
    const fs::file_status st = fs::status(path, ec);
    if (ec || !fs::exists(st)) {
        why = "no such file";
        return std::nullopt;
    }
    if (!fs::is_regular_file(st)) {
        why = "not a regular file";
        return std::nullopt;
    }
    errno = 0;
    std::unique_ptr<std::FILE, FileCloser> f(std::fopen(path.c_str(), "rb"));
    if (!f) {
        why = std::string("cannot be opened (") + std::strerror(errno) + ")";
        return std::nullopt;
    }
    // Read to the end rather than trust the size: the file may change under us.
    std::vector<std::uint8_t> bytes;
    std::uint8_t chunk[1 << 16];
    while (std::size_t n = std::fread(chunk, 1, sizeof chunk, f.get()))
        bytes.insert(bytes.end(), chunk, chunk + n);
    if (std::ferror(f.get())) {
        why = std::string("cannot be read (") + std::strerror(errno ? errno : EIO) + ")";
        return std::nullopt;
    }
    return bytes;
}

std::unique_ptr<Bundle> Bundle::open(std::vector<std::uint8_t> bytes, std::string& why) {
    auto names = zip::listing(bytes, why);
    if (!names || !physfsReady(why)) return nullptr;
    std::unique_ptr<Bundle> b(new Bundle());
    b->bytes_ = std::move(bytes);
    b->entries_ = std::move(*names);
    const std::string n = std::to_string(nextMount());
    b->mountName_ = "bundle-" + n + ".zip"; // the extension makes PhysFS try its zip reader first
    b->mountPoint_ = "/bundle-" + n;
    if (!PHYSFS_mountMemory(b->bytes_.data(), b->bytes_.size(), nullptr, b->mountName_.c_str(),
                            b->mountPoint_.c_str(), 1)) {
        why = "the archive cannot be opened (" + physfsError() + ")";
        b->mountName_.clear();
        return nullptr;
    }
    return b;
}

Bundle::~Bundle() {
    if (!mountName_.empty()) PHYSFS_unmount(mountName_.c_str());
}

std::optional<std::vector<std::uint8_t>> Bundle::read(const std::string& entry, std::string& why) const {
    std::unique_ptr<PHYSFS_File, PhysfsCloser> f(PHYSFS_openRead((mountPoint_ + "/" + entry).c_str()));
    if (!f) {
        why = "cannot be opened in the archive (" + physfsError() + ")";
        return std::nullopt;
    }
    // Read to the end rather than trust the size the archive declares: a damaged
    // directory could claim gigabytes.
    std::vector<std::uint8_t> bytes;
    std::uint8_t chunk[1 << 16];
    for (;;) {
        const PHYSFS_sint64 n = PHYSFS_readBytes(f.get(), chunk, sizeof chunk);
        if (n < 0) {
            why = "cannot be read from the archive (" + physfsError() + ")";
            return std::nullopt;
        }
        bytes.insert(bytes.end(), chunk, chunk + n);
        if (std::size_t(n) < sizeof chunk) break;
    }
    if (!PHYSFS_eof(f.get())) {
        why = "cannot be read from the archive (" + physfsError() + ")";
        return std::nullopt;
    }
    return bytes;
}

} // namespace engine
