// The browser build's libraries, proven together: scripts/setup-web links this against the cache's
// prefix through pkg-config and runs it in node. Each library does one real piece of work through
// the path the game uses (a PNG written and read back by libpng, an OGG decoded by SDL_mixer, text
// drawn by SDL_ttf over FreeType); each failure is printed and the run ends with a non-zero status.
#include <emscripten.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>
#include <SDL2/SDL_ttf.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <png.h>
#include <zlib.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

int failures = 0;

void check(bool ok, const char* what) {
    if (!ok) {
        std::printf("proof: %s failed (%s)\n", what, SDL_GetError());
        ++failures;
    }
}

bool zlibRoundTrip() {
    const std::string text(1000, 'z');
    std::vector<Bytef> packed(compressBound(text.size()));
    uLongf packedSize = packed.size();
    if (compress(packed.data(), &packedSize, reinterpret_cast<const Bytef*>(text.data()), text.size()) !=
        Z_OK)
        return false;
    std::string back(text.size(), '\0');
    uLongf backSize = back.size();
    return uncompress(reinterpret_cast<Bytef*>(back.data()), &backSize, packed.data(), packedSize) == Z_OK &&
           back == text && packedSize < 100;
}

// A 2x1 RGBA picture (red, then half-transparent blue) encoded by libpng into memory.
std::vector<unsigned char> encodePng() {
    std::vector<unsigned char> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return {};
    }
    png_set_write_fn(
        png, &out,
        [](png_structp p, png_bytep data, png_size_t n) {
            auto* dst = static_cast<std::vector<unsigned char>*>(png_get_io_ptr(p));
            dst->insert(dst->end(), data, data + n);
        },
        nullptr);
    png_set_IHDR(png, info, 2, 1, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    unsigned char row[] = {255, 0, 0, 255, 0, 0, 255, 128};
    png_write_row(png, row);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

bool pngRoundTrip() {
    const std::vector<unsigned char> bytes = encodePng();
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) return false;
    image.format = PNG_FORMAT_RGBA;
    std::vector<unsigned char> px(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, px.data(), 0, nullptr)) return false;
    return image.width == 2 && image.height == 1 && px[0] == 255 && px[2] == 0 && px[6] == 255 &&
           px[7] == 128;
}

// node is no browser: a silent stand-in for Web Audio (and the page it listens on for the first
// touch) lets SDL's browser audio backend open its device; nothing plays, the clip is only decoded.
EM_JS(void, standInAudioContext, (), {
    if (typeof navigator == 'undefined') globalThis.navigator = {};
    if (typeof document == 'undefined') globalThis.document = {getElementById(){return null; }, addEventListener() {}
};
if (typeof AudioContext == 'undefined') globalThis.AudioContext = class {
        constructor() {
            this.sampleRate = 44100;
            this.currentTime = 0;
            this.destination = {};
        }
        createScriptProcessor() { return {connect(){}, disconnect(){}}; }
        resume() {}
        close() {}
    };
});

bool oggThroughSdlMixer(const char* path) {
    standInAudioContext();
    if ((Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG) == 0) return false;
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) return false;
    Mix_Chunk* clip = Mix_LoadWAV(path);
    const bool decoded = clip != nullptr && clip->alen > 1000;
    Mix_FreeChunk(clip);
    Mix_CloseAudio();
    return decoded;
}

bool textThroughSdlTtf(const char* path) {
    if (TTF_Init() != 0) return false;
    TTF_Font* font = TTF_OpenFont(path, 32);
    if (font == nullptr) return false;
    SDL_Surface* text = TTF_RenderUTF8_Blended(font, "Lift", SDL_Color{255, 255, 255, 255});
    bool inked = false;
    if (text != nullptr && text->format->BytesPerPixel == 4) {
        const auto* px = static_cast<const Uint32*>(text->pixels);
        for (int i = 0; i < text->pitch / 4 * text->h && !inked; ++i)
            inked = (px[i] & text->format->Amask) != 0;
    }
    SDL_FreeSurface(text);
    TTF_CloseFont(font);
    TTF_Quit();
    return inked;
}

} // namespace

int main() {
    check(zlibRoundTrip(), "zlib round trip");
    FT_Library ft = nullptr;
    FT_Int major = 0, minor = 0, patch = 0;
    if (FT_Init_FreeType(&ft) == 0) FT_Library_Version(ft, &major, &minor, &patch);
    check(major == 2, "FreeType start");
    FT_Done_FreeType(ft);
    check(SDL_Init(0) == 0, "SDL start");
    check(pngRoundTrip(), "PNG through libpng");
    check(oggThroughSdlMixer("/clip.ogg"), "OGG through SDL_mixer");
    check(textThroughSdlTtf("/font.ttf"), "text through SDL_ttf");
    SDL_version sdl;
    SDL_GetVersion(&sdl);
    SDL_Quit();
    if (failures != 0) return 1;
    std::printf("proof: SDL %d.%d.%d, SDL_mixer, SDL_ttf, FreeType %d.%d.%d, libpng %s, zlib %s work\n",
                sdl.major, sdl.minor, sdl.patch, major, minor, patch, PNG_LIBPNG_VER_STRING, ZLIB_VERSION);
    return 0;
}
