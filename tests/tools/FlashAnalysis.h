#pragma once
// Flashes in a clip of frames, by the general flash and red flash thresholds of WCAG
// 2.x (success criterion 2.3.1, "Three Flashes or Below Threshold"):
//
// - A general transition is a change of relative luminance of at least 0.1 (of the
//   maximum, 1.0) in which the darker state is below 0.8. A red transition is a
//   change of more than 20 in (R - G - B) x 320 (linear R, G, B in 0..1; negative
//   values count as 0) whose redder state is a saturated red, R / (R + G + B) >= 0.8.
//   Each pixel is followed on its own: a transition is complete when the pixel has
//   moved that far from the extreme it reached since its last one, so a slow fade
//   counts as surely as a jump.
// - A flash is a pair of opposing transitions. It counts where flashes are concurrent
//   over a quarter of a 10-degree visual field: a square field of `fieldPx` pixels a
//   side (placed every eighth of a side over the frame) makes a transition when the
//   pixels that made one in the same direction since its last, within
//   `concurrentSeconds` of each other, cover a quarter of it; its transitions alternate.
//   (Pixels of one fading picture cross the threshold a few frames apart, by colour;
//   the 0.1 s allowed is wider than that and far shorter than a flash.)
// - A clip passes when no field makes more than 6 transitions (3 flashes) of either
//   kind within any one second.
//
// The field's size in pixels depends on the screen and how far the eyes are from it;
// the caller says which (flash_check's default is a tablet held by a small child).
#include <cstdint>
#include <memory>
#include <vector>

namespace flashes {

/// One picture, 8-bit sRGB, rows top to bottom, three bytes a pixel.
struct Frame {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgb;
};

struct Settings {
    double fps = 60;
    int fieldPx = 250;              ///< side of the square 10-degree field, in pixels
    double concurrentSeconds = 0.1; ///< transitions this close together count as one area
};

/// The worst second of the clip for one kind of flash.
struct Worst {
    double flashesPerSecond = 0; ///< transitions in that second, halved
    double at = 0;               ///< seconds from the clip's start to the end of that second
    int x = 0, y = 0;            ///< the top left corner of the field, pixels
};

struct Result {
    Worst general, red;
    bool passes() const { return general.flashesPerSecond <= 3 && red.flashesPerSecond <= 3; }
};

/// Analyses frames given one after the other at `settings.fps`, all of one size.
class Analysis {
public:
    explicit Analysis(Settings settings);
    ~Analysis();
    Analysis(const Analysis&) = delete;
    Analysis& operator=(const Analysis&) = delete;

    /// Adds the next frame; one of another size than the first is refused (false).
    bool add(const Frame& frame);
    Result result() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace flashes
