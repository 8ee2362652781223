#pragma once
// Pictures of a DrawList without a window: a software renderer into an RGB888
// surface (an ARGB target reads back alpha 0xFD), saved as PNG. Game code asks the
// running program for a picture of a coming frame through requestScreenshot.
#include <functional>
#include <string>

#include <SDL.h>

#include "engine/ui/DrawList.h"
#include "engine/ui/SdlOwners.h"

namespace engine::ui {

/// The list drawn over black into a new w x h RGB888 surface; null, with a log line,
/// on failure. Drawn by `with` when given (the display's renderer, whose copies of the
/// pages stay; a new renderer would need every page decoded again), else, or when
/// `with` cannot draw into a texture, by a software renderer of its own.
SurfacePtr renderToSurface(const DrawList& list, int w, int h, SDL_Renderer* with = nullptr);
/// renderToSurface, then a PNG at `path`; false, with a log line, on failure.
bool saveScreenshot(const DrawList& list, int w, int h, const std::string& path,
                    SDL_Renderer* with = nullptr);

/// What takes the pictures that requestScreenshot asks for (the application);
/// empty: nothing does.
using ScreenshotTaker = std::function<void(const std::string& path)>;
void setScreenshotTaker(ScreenshotTaker taker);
/// Asks for a picture of a coming frame at `path`, written some frames later;
/// false, with a log line, when nothing takes pictures.
bool requestScreenshot(const std::string& path);

} // namespace engine::ui
