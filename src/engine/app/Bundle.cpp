#include "engine/app/Bundle.h"

#include <physfs.h>

#include <algorithm>
#include <cstring>

#include "engine/app/ZipDirectory.h"

namespace engine {
namespace {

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

// A read of the bundle's bytes for PhysFS. Debian's PhysFS 3.0.2 loses the reader
// of every PHYSFS_mountMemory archive on unmount, so the bundle hands it one of
// its own; duplicates (one per file opened) share the bytes, which outlive them all.
struct MemoryRead {
    const std::uint8_t* data;
    PHYSFS_uint64 size, pos;
};

MemoryRead& state(PHYSFS_Io* io) { return *static_cast<MemoryRead*>(io->opaque); }

PHYSFS_Io* memoryIo(const std::uint8_t* data, PHYSFS_uint64 size) {
    auto* io = new PHYSFS_Io{};
    io->version = 0;
    io->opaque = new MemoryRead{data, size, 0};
    io->read = [](PHYSFS_Io* self, void* to, PHYSFS_uint64 n) -> PHYSFS_sint64 {
        MemoryRead& m = state(self);
        n = std::min(n, m.size - m.pos);
        std::memcpy(to, m.data + m.pos, n);
        m.pos += n;
        return PHYSFS_sint64(n);
    };
    io->write = [](PHYSFS_Io*, const void*, PHYSFS_uint64) -> PHYSFS_sint64 {
        PHYSFS_setErrorCode(PHYSFS_ERR_READ_ONLY);
        return -1;
    };
    io->seek = [](PHYSFS_Io* self, PHYSFS_uint64 to) -> int {
        if (to > state(self).size) {
            PHYSFS_setErrorCode(PHYSFS_ERR_PAST_EOF);
            return 0;
        }
        state(self).pos = to;
        return 1;
    };
    io->tell = [](PHYSFS_Io* self) { return PHYSFS_sint64(state(self).pos); };
    io->length = [](PHYSFS_Io* self) { return PHYSFS_sint64(state(self).size); };
    io->duplicate = [](PHYSFS_Io* self) { return memoryIo(state(self).data, state(self).size); };
    io->flush = [](PHYSFS_Io*) { return 1; };
    io->destroy = [](PHYSFS_Io* self) {
        delete &state(self);
        delete self;
    };
    return io;
}

struct PhysfsCloser {
    void operator()(PHYSFS_File* f) const { PHYSFS_close(f); }
};
} // namespace

std::unique_ptr<Bundle> Bundle::open(std::vector<std::uint8_t> bytes, std::string& why) {
    auto names = zip::listing(bytes, why);
    if (!names || !physfsReady(why)) return nullptr;
    std::unique_ptr<Bundle> b(new Bundle());
    b->bytes_ = std::move(bytes);
    b->entries_ = std::move(*names);
    const std::string n = std::to_string(nextMount());
    b->mountName_ = "bundle-" + n + ".zip"; // the extension makes PhysFS try its zip reader first
    b->mountPoint_ = "/bundle-" + n;
    PHYSFS_Io* io = memoryIo(b->bytes_.data(), b->bytes_.size());
    if (!PHYSFS_mountIo(io, b->mountName_.c_str(), b->mountPoint_.c_str(), 1)) {
        why = "the archive cannot be opened (" + physfsError() + ")";
        io->destroy(io); // a failed mount leaves the reader to us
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
