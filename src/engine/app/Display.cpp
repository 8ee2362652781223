#include "engine/app/Display.h"

#include "engine/app/KioskLock.h"

#include <string>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "engine/core/Log.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/Screenshot.h"
#include "engine/ui/Texture.h"

namespace engine {
namespace {

void sdlError(const std::string& what) { log::error("display: " + what + ": " + SDL_GetError()); }

// The OpenGL implementation's name when `r` draws through OpenGL, else "".
std::string glRendererName(SDL_Renderer* r) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(r, &info) != 0 || std::string(info.name).rfind("opengl", 0) != 0) return "";
    using GetString = const unsigned char* (*)(unsigned);
    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    constexpr unsigned kGlRenderer = 0x1F01;
    const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
    return name ? reinterpret_cast<const char*>(name) : "";
}

// Mesa's rasterisers that run on the processor: through them an animated frame costs
// several times what SDL's own software renderer spends on it.
bool rasterisesInSoftware(const std::string& glName) {
    for (const char* cpu : {"llvmpipe", "softpipe", "swrast"})
        if (glName.find(cpu) != std::string::npos) return true;
    return false;
}

SDL_Renderer* createSoftware(SDL_Window* window, const std::string& why) {
    // Else SDL may show the drawn surface through an OpenGL texture of its own, which
    // costs on llvmpipe what drawing in software saved; a value in the environment wins.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_Renderer* r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (r) log::info("display: software renderer (" + why + ")");
    return r;
}

// `choice` is the --renderer value: "software", "gpu", or "" / "auto".
SDL_Renderer* createWindowRenderer(SDL_Window* window, const std::string& choice) {
    if (choice == "software") return createSoftware(window, "as asked");
    SDL_Renderer* r = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    if (!r) {
        log::warning(std::string("display: no accelerated renderer (") + SDL_GetError() +
                     "); drawing in software");
        return createSoftware(window, "no other");
    }
    SDL_RendererInfo info;
    SDL_GetRendererInfo(r, &info);
    const std::string gl = glRendererName(r);
    const std::string named = std::string(info.name) + (gl.empty() ? "" : " on " + gl);
    if (choice != "gpu" && rasterisesInSoftware(gl)) {
        SDL_DestroyRenderer(r);
        if (SDL_Renderer* soft = createSoftware(window, named + " draws on the processor; --renderer gpu "
                                                                "keeps it"))
            return soft;
        log::warning(std::string("display: no software renderer (") + SDL_GetError() + "); keeping " + named);
        return SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    }
    log::info("display: " + named + " renderer" + (choice == "gpu" ? " (as asked)" : ""));
    return r;
}

// Pictures made and let go while drawing (pieces, texts) leave free holes in the heap
// that glibc keeps for later; over hours of play they add up. Every 600 drawn frames
// (10 s at 60 Hz) the free pages go back to the system.
void returnFreedMemory() {
#ifdef __GLIBC__
    static unsigned drawn = 0;
    if (++drawn % 600 == 0) malloc_trim(0);
#endif
}

} // namespace

Display::~Display() { close(); }

bool Display::open(const Options& o, const std::string& title) {
#ifdef __GLIBC__
    // Decoded pages and whole-screen copies come and go at a megabyte and more.
    // glibc would raise its threshold for giving such blocks their own pages after
    // the first is freed, and keep the later ones in a heap that only grows; a fixed
    // threshold returns each to the system when it goes. Smaller ones stay in the
    // heap, where they are reused without a fault on every page.
    mallopt(M_MMAP_THRESHOLD, 1024 * 1024);
#endif
    headless_ = o.headless;
    if (headless_) {
        screen_ = o.screen;
        return true;
    }
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (o.fullscreen || o.kiosk) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_.reset(SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.window.w,
                                   o.window.h, flags));
    if (!window_) {
        sdlError("cannot open a window");
        return false;
    }
    if (o.kiosk) lockWindow(window_.get());
    renderer_.reset(createWindowRenderer(window_.get(), o.renderer));
    if (!renderer_) {
        sdlError("cannot create a renderer");
        return false;
    }
    ui::Texture::setResidentRenderer(renderer_.get());
    SDL_GetRendererOutputSize(renderer_.get(), &screen_.w, &screen_.h);
    logical_ = screen_;
    return true;
}

bool Display::createHeadless(Size size) {
    target_.reset(SDL_CreateRGBSurfaceWithFormat(0, size.w, size.h, 32, SDL_PIXELFORMAT_RGB888));
    if (!target_) {
        sdlError("cannot create the off-screen target");
        return false;
    }
    renderer_.reset(SDL_CreateSoftwareRenderer(target_.get()));
    if (!renderer_) {
        sdlError("cannot create the off-screen renderer");
        return false;
    }
    ui::Texture::setResidentRenderer(renderer_.get());
    return true;
}

bool Display::setLogicalSize(Size logical) {
    // The target is made once, at the size of the first call; later calls find a renderer and skip
    // this.
    if (headless_ && !renderer_ && !createHeadless(logical)) return false;
    logical_ = logical;
    if (SDL_RenderSetLogicalSize(renderer_.get(), logical.w, logical.h) != 0) {
        sdlError("cannot set the logical size");
        return false;
    }
    return true;
}

void Display::draw(const ui::DrawList& list) {
    if (!renderer_) return;
    // Under an opaque quad over the whole picture the clear would be painted over at
    // once; it is still needed where a window shows bars beside the picture.
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_.get(), &w, &h);
    if (w != logical_.w || h != logical_.h || !ui::hidesAll(renderer_.get(), list)) {
        SDL_SetRenderDrawColor(renderer_.get(), 0, 0, 0, 255);
        SDL_RenderClear(renderer_.get());
    }
    ui::render(renderer_.get(), list);
    returnFreedMemory();
}

void Display::present() {
    // Headless drawing goes straight into the surface, so there is nothing to show.
    if (renderer_ && !headless_) SDL_RenderPresent(renderer_.get());
}

bool Display::screenshot(const ui::DrawList& list, Size size, const std::string& path) {
    return ui::saveScreenshot(list, size.w, size.h, path, renderer_.get());
}

void Display::close() {
    // The renderer before what it draws into.
    renderer_.reset();
    target_.reset();
    window_.reset();
}

} // namespace engine
