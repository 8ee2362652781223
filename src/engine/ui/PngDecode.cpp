#include "engine/ui/PngDecode.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <memory>

namespace engine::ui {
namespace {

constexpr std::size_t kPiece = 32 * 1024; // well under a millisecond of decoding between two asks

struct Read {
    SDL_Surface* surface = nullptr;
    bool done = false;
};

// Faults end the decode through the jump libpng set up; they are not printed, since
// SDL_image decodes the file again and reports them.
[[noreturn]] void onError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void onWarning(png_structp, png_const_charp) {}

void onInfo(png_structp png, png_infop info) {
    auto* read = static_cast<Read*>(png_get_progressive_ptr(png));
    png_uint_32 w = 0, h = 0;
    int depth = 0, colour = 0, interlace = 0;
    png_get_IHDR(png, info, &w, &h, &depth, &colour, &interlace, nullptr, nullptr);
    const bool taken = depth == 8 && (colour == PNG_COLOR_TYPE_RGBA || colour == PNG_COLOR_TYPE_RGB) &&
                       interlace == PNG_INTERLACE_NONE && !png_get_valid(png, info, PNG_INFO_tRNS);
    if (!taken) png_error(png, "format left to SDL_image");
    if (colour == PNG_COLOR_TYPE_RGB) png_set_filler(png, 0xff, PNG_FILLER_AFTER);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != std::size_t(w) * 4) png_error(png, "unexpected rows");
    // Every row is written, so the pixels are not cleared first (a page is 16 MB);
    // without SDL_PREALLOC the surface frees them (with SDL_free), as SDL_image's own
    // loaders do.
    void* pixels = SDL_malloc(std::size_t(w) * h * 4);
    read->surface = pixels ? SDL_CreateRGBSurfaceWithFormatFrom(pixels, int(w), int(h), 32, int(w) * 4,
                                                                SDL_PIXELFORMAT_RGBA32)
                           : nullptr;
    if (!read->surface) {
        SDL_free(pixels);
        png_error(png, "no pixels");
    }
    read->surface->flags &= ~Uint32(SDL_PREALLOC);
}

void onRow(png_structp png, png_bytep row, png_uint_32 number, int) {
    // Rows come in order, each once (not interlaced), so every row is written by the end.
    auto* read = static_cast<Read*>(png_get_progressive_ptr(png));
    SDL_Surface* s = read->surface;
    if (!row || number >= png_uint_32(s->h)) return;
    std::memcpy(static_cast<unsigned char*>(s->pixels) + std::ptrdiff_t(number) * s->pitch, row,
                std::size_t(s->w) * 4);
}

void onEnd(png_structp png, png_infop) { static_cast<Read*>(png_get_progressive_ptr(png))->done = true; }

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

} // namespace

PngDecodeResult decodePng(const std::string& path, const std::function<bool()>& stop, SurfacePtr& out) {
    out.reset();
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
    if (!file) return PngDecodeResult::NotTaken;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, onError, onWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return PngDecodeResult::NotTaken;
    }
    Read read;
    auto buffer = std::make_unique<unsigned char[]>(kPiece);
    // Set before the jump point: what a fault leaves behind is freed after it.
    volatile PngDecodeResult result = PngDecodeResult::NotTaken;
    if (setjmp(png_jmpbuf(png)) == 0) {
        png_set_progressive_read_fn(png, &read, onInfo, onRow, onEnd);
        while (!read.done) {
            if (stop()) {
                result = PngDecodeResult::GaveUp;
                break;
            }
            const std::size_t n = std::fread(buffer.get(), 1, kPiece, file.get());
            if (n == 0) break; // the file ends before the image does
            png_process_data(png, info, buffer.get(), n);
        }
        if (read.done) result = PngDecodeResult::Decoded;
    }
    png_destroy_read_struct(&png, &info, nullptr);
    if (result == PngDecodeResult::Decoded) {
        out.reset(read.surface);
        return result;
    }
    SDL_FreeSurface(read.surface);
    return result;
}

} // namespace engine::ui
