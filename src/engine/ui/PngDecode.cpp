/*
 * Decodes PNG files or memory into RGBA surfaces, reads a PNG's size from its header alone, and
 * writes surfaces as RGB PNGs. Both decode entry points only supply a source of pieces to decode,
 * which pushes them into libpng's progressive reader. From within that push libpng calls onInfo,
 * onRow and onEnd, which share one Read with decode through the progressive pointer. Faults leave
 * by longjmp back into decode or writePng, which then release libpng's structures.
 */
#include "engine/ui/PngDecode.h"

#include <png.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>

#include "engine/core/FileRead.h"
#include "engine/core/FileWrite.h"

namespace engine::ui {
namespace {

constexpr std::size_t kPiece = 32 * 1024; // well under a millisecond of decoding between two asks

// Lives in decode's frame, and the callbacks reach it through libpng's pointer. The surface is a
// raw pointer that decode either hands to the caller or frees.
struct Read {
    SDL_Surface* surface = nullptr;
    bool done = false;
    bool interlaced = false;
    std::string error; // libpng's word on a fault
};

// Faults end the decode through the jump libpng set up; the message goes to the
// caller, never to stderr.
[[noreturn]] void onError(png_structp png, png_const_charp message) {
    if (auto* read = static_cast<Read*>(png_get_progressive_ptr(png)); read && message) read->error = message;
    png_longjmp(png, 1);
}
void onWarning(png_structp, png_const_charp) {}

// Runs once libpng has read what precedes the pixel data: the size is judged before any pixels are
// allocated, then the conversions are set and the surface made.
void onInfo(png_structp png, png_infop info) {
    auto* read = static_cast<Read*>(png_get_progressive_ptr(png));
    png_uint_32 w = 0, h = 0;
    int depth = 0, colour = 0, interlace = 0;
    png_get_IHDR(png, info, &w, &h, &depth, &colour, &interlace, nullptr, nullptr);
    if (const std::string refused = pngSizeRefusal(long(w), long(h)); !refused.empty()) {
        read->error = refused;
        png_longjmp(png, 1);
    }
    // Everything to 8-bit RGBA: palettes and small greys expanded, a transparent colour
    // to alpha, 16-bit cut to 8, grey to RGB, opaque images given an opaque alpha.
    png_set_expand(png);
    if (depth == 16) png_set_strip_16(png);
    if (!(colour & PNG_COLOR_MASK_COLOR)) png_set_gray_to_rgb(png);
    if (!(colour & PNG_COLOR_MASK_ALPHA) && !png_get_valid(png, info, PNG_INFO_tRNS))
        png_set_filler(png, 0xff, PNG_FILLER_AFTER);
    read->interlaced = interlace != PNG_INTERLACE_NONE;
    if (read->interlaced) png_set_interlace_handling(png);
    // Applies the conversions set above, so that the row size asked for next is that of the
    // converted rows.
    png_read_update_info(png, info);
    // onRow copies four bytes a pixel into rows of exactly that pitch, so no other row size may
    // pass.
    if (png_get_rowbytes(png, info) != std::size_t(w) * 4) png_error(png, "unexpected rows");
    // Every row is written, so the pixels are not cleared first (a page is 16 MB),
    // except for an interlaced image, whose passes fill each row in turn; without
    // SDL_PREALLOC the surface frees them (with SDL_free), as SDL's own loaders do.
    void* pixels = read->interlaced ? SDL_calloc(std::size_t(w) * h, 4) : SDL_malloc(std::size_t(w) * h * 4);
    read->surface = pixels ? SDL_CreateRGBSurfaceWithFormatFrom(pixels, int(w), int(h), 32, int(w) * 4,
                                                                SDL_PIXELFORMAT_RGBA32)
                           : nullptr;
    // Covers a failed allocation and a failed surface alike. No surface owns the pixels yet, so
    // they are freed here; freeing null does nothing.
    if (!read->surface) {
        SDL_free(pixels);
        png_error(png, "no pixels");
    }
    read->surface->flags &= ~Uint32(SDL_PREALLOC);
}

void onRow(png_structp png, png_bytep row, png_uint_32 number, int) {
    // Without interlacing rows come in order, each once, so every row is written by the
    // end; with it, each pass adds its pixels to the row.
    auto* read = static_cast<Read*>(png_get_progressive_ptr(png));
    SDL_Surface* s = read->surface;
    // For an interlaced image libpng passes a null row when a pass changes nothing in it.
    if (!row || number >= png_uint_32(s->h)) return;
    auto* to = static_cast<unsigned char*>(s->pixels) + std::ptrdiff_t(number) * s->pitch;
    if (read->interlaced)
        png_progressive_combine_row(png, to, row);
    else
        std::memcpy(to, row, std::size_t(s->w) * 4);
}

// Marks the end chunk, not the last row: a file cut off after its pixels but before that chunk is
// still not taken.
void onEnd(png_structp png, png_infop) { static_cast<Read*>(png_get_progressive_ptr(png))->done = true; }

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

std::string number(long long n) { return std::to_string(n); }

// Feeds libpng the pieces `next` gives (empty: no more) until the image is whole.
PngDecodeResult decode(const std::function<bool()>& stop,
                       const std::function<std::size_t(const unsigned char*&)>& next, SurfacePtr& out,
                       std::string* why) {
    out.reset();
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, onError, onWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        if (why) *why = "out of memory";
        return PngDecodeResult::NotTaken;
    }
    Read read;
    // Set before the jump point: what a fault leaves behind is freed after it.
    volatile PngDecodeResult result = PngDecodeResult::NotTaken;
    // setjmp gives 0 at first; a fault inside this block comes back here with 1 and goes on to the
    // cleanup with result still NotTaken. result is volatile because an ordinary local changed
    // after setjmp has no reliable value after the jump.
    if (setjmp(png_jmpbuf(png)) == 0) {
        png_set_progressive_read_fn(png, &read, onInfo, onRow, onEnd);
        while (!read.done) {
            if (stop && stop()) {
                result = PngDecodeResult::GaveUp;
                break;
            }
            const unsigned char* piece = nullptr;
            const std::size_t n = next(piece);
            if (n == 0) {
                read.error = "the file ends before the picture does";
                break;
            }
            // The callbacks run inside this call, which may set done. libpng keeps its own copy of
            // an unfinished remainder, so the next piece may overwrite this one.
            png_process_data(png, info, const_cast<unsigned char*>(piece), n);
        }
        if (read.done) result = PngDecodeResult::Decoded;
    }
    png_destroy_read_struct(&png, &info, nullptr);
    if (result == PngDecodeResult::Decoded) {
        out.reset(read.surface);
        return result;
    }
    // Reached when the decode gave up or failed: the surface may be half filled, or null if onInfo
    // never made one. Giving up leaves `why` as it was.
    SDL_FreeSurface(read.surface);
    if (why && result == PngDecodeResult::NotTaken)
        *why = read.error.empty() ? "not a PNG picture" : read.error;
    return result;
}

void rowsOut(png_structp png, png_bytep data, png_size_t n) {
    if (std::fwrite(data, 1, n, static_cast<std::FILE*>(png_get_io_ptr(png))) != n)
        png_error(png, "write failed");
}
void flushOut(png_structp png) { std::fflush(static_cast<std::FILE*>(png_get_io_ptr(png))); }
[[noreturn]] void onWriteError(png_structp png, png_const_charp message) {
    if (auto* error = static_cast<std::string*>(png_get_error_ptr(png)); error && message) *error = message;
    png_longjmp(png, 1);
}

} // namespace

std::string pngSizeRefusal(long w, long h) {
    const std::string size = number(w) + " x " + number(h);
    if (w <= 0 || h <= 0) return "a picture of " + size + " pixels";
    if (w > kMaxPngSide || h > kMaxPngSide)
        return size + " pixels (" + number(kMaxPngSide) + " at most on a side)";
    // The side limit alone would let 16384 x 16384 through, four times too many pixels. 16384 x
    // 4096 is exactly the limit and taken; 16384 x 4097 is refused.
    if (static_cast<long long>(w) * h > kMaxPngPixels)
        return size + " pixels (" + number(kMaxPngPixels) + " pixels at most)";
    return "";
}

PngHeader readPngHeader(const std::string& path, int& w, int& h, std::string& why) {
    file::Opened opened = file::open(path, file::Kind::atlasPage);
    if (!opened.ok()) {
        why = opened.why();
        return PngHeader::Refused;
    }
    unsigned char head[24];
    ssize_t got = 0;
    while ((got = ::read(opened.fd, head, sizeof head)) < 0 && errno == EINTR) {
    }
    static const unsigned char signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n',
                                              0,    0,   0,   13,  'I',  'H',  'D',  'R'};
    // The 24 bytes end with the width at 16 and the height at 20. A shorter file is NotPng, and
    // `w`, `h` and `why` keep their values.
    if (got != sizeof head || std::memcmp(head, signature, sizeof signature) != 0) return PngHeader::NotPng;
    // Big-endian: 00 00 04 00 is 1024. A value of 2^31 or more comes out huge or negative,
    // depending on the size of long, and pngSizeRefusal turns down both.
    auto be32 = [&](int at) {
        return long(std::uint32_t(head[at]) << 24 | std::uint32_t(head[at + 1]) << 16 |
                    std::uint32_t(head[at + 2]) << 8 | head[at + 3]);
    };
    why = pngSizeRefusal(be32(16), be32(20));
    if (!why.empty()) return PngHeader::Refused;
    w = int(be32(16));
    h = int(be32(20));
    return PngHeader::Taken;
}

PngDecodeResult decodePng(const std::string& path, const std::function<bool()>& stop, SurfacePtr& out,
                          std::string* why) {
    file::Opened opened = file::open(path, file::Kind::atlasPage);
    std::unique_ptr<std::FILE, FileCloser> file(opened.toStdio());
    if (!file) {
        out.reset();
        if (why) *why = opened.why();
        return PngDecodeResult::NotTaken;
    }
    // One buffer serves all the pieces. It and the file are held outside decode, so a jump back
    // into decode does not skip their release.
    auto buffer = std::make_unique<unsigned char[]>(kPiece);
    return decode(
        stop,
        [&](const unsigned char*& piece) {
            piece = buffer.get();
            return std::fread(buffer.get(), 1, kPiece, file.get());
        },
        out, why);
}

PngDecodeResult decodePngBytes(const void* bytes, std::size_t size, SurfacePtr& out, std::string* why) {
    const auto* at = static_cast<const unsigned char*>(bytes);
    std::size_t left = size;
    return decode(
        nullptr,
        [&](const unsigned char*& piece) {
            // Nothing is copied: 70000 bytes go out as 32768, 32768 and 4464, then 0, which decode
            // takes as the end. The memory must stay valid until the call returns.
            const std::size_t n = std::min(left, kPiece);
            piece = at;
            at += n;
            left -= n;
            return n;
        },
        out, why);
}

bool writePng(SDL_Surface* surface, const std::string& path, std::string& why) {
    SurfacePtr rgb(SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGB24, 0));
    if (!rgb) {
        why = SDL_GetError();
        return false;
    }
    std::string pngWhy;
    const bool written = file::replace(
        path,
        [&](std::FILE* file) {
            png_structp png =
                png_create_write_struct(PNG_LIBPNG_VER_STRING, &pngWhy, onWriteError, onWarning);
            png_infop info = png ? png_create_info_struct(png) : nullptr;
            volatile bool ok = false;
            if (info && setjmp(png_jmpbuf(png)) == 0) {
                png_set_write_fn(png, file, rowsOut, flushOut);
                png_set_IHDR(png, info, png_uint_32(rgb->w), png_uint_32(rgb->h), 8, PNG_COLOR_TYPE_RGB,
                             PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
                png_write_info(png, info);
                // Rows are stepped by pitch, not by width, since SDL may pad them: 5 pixels are 15
                // bytes, but the next row can start at 16.
                for (int y = 0; y < rgb->h; ++y)
                    png_write_row(png, static_cast<png_bytep>(rgb->pixels) + std::ptrdiff_t(y) * rgb->pitch);
                png_write_end(png, info);
                ok = true;
            }
            png_destroy_write_struct(&png, &info);
            if (!ok && pngWhy.empty()) pngWhy = "out of memory";
            return bool(ok);
        },
        why);
    // libpng's message replaces the one in `why`. When pngWhy is empty the encoding reported no
    // fault, so `why` stands as file::replace left it.
    if (!written && !pngWhy.empty()) why = pngWhy;
    return written;
}

} // namespace engine::ui
