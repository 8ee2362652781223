// Reading a bundle's file whole, the same with or without an archive reader.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "engine/app/Bundle.h"

namespace engine {
namespace {
namespace fs = std::filesystem;

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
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

} // namespace engine
