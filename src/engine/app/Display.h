#pragma once
// Where frames go: a real window with the accelerated renderer (software when there
// is none, when OpenGL rasterises on the processor, or when --renderer asks), or,
// headless, a software renderer drawing into an RGB888 surface of the game
// resolution. The game resolution is the renderer's logical size; a window of
// another size letterboxes it.
#include <SDL.h>

#include <string>

#include "engine/app/CommandLine.h"
#include "engine/ui/SdlOwners.h"

namespace engine::ui {
class DrawList;
}

namespace engine {

class Display {
public:
    Display() = default;
    ~Display();
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    /// Opens the window titled `title` (nothing yet when headless); false, with a log
    /// line, on failure.
    bool open(const Options& options, const std::string& title);
    /// The screen the launch sequence sees: the window's drawable size, or --screen.
    Size screenSize() const { return screen_; }
    /// Makes w x h the logical size (headless: the size of the target).
    bool setLogicalSize(Size logical);
    Size logicalSize() const { return logical_; }
    /// The window; null when headless.
    SDL_Window* window() const { return window_.get(); }

    /// Clears and draws the list; the picture shows at present().
    void draw(const ui::DrawList& list);
    void present();
    /// A PNG at `path` of the list drawn on a `size` screen, by this display's renderer
    /// when it has one; false, with a log line, on failure.
    bool screenshot(const ui::DrawList& list, Size size, const std::string& path);
    /// Lets the renderer and the window go (textures made for it are dropped first).
    void close();

private:
    bool createHeadless(Size size);

    ui::WindowPtr window_;
    ui::RendererPtr renderer_;
    ui::SurfacePtr target_; // headless only
    bool headless_ = false;
    Size screen_, logical_;
};

} // namespace engine
