#pragma once
// A line or a few lines of text through SDL2_ttf, centred in the layout rectangle by
// default, broken to its width when asked. The rendered text is cached until the
// string, size, font or width changes, and shared by the texts that look alike.
#include <cstddef>
#include <memory>
#include <string>
#include <tuple>

#include "engine/ui/Graphic.h"

namespace engine::ui {

class Texture;

/// What a text's picture is rasterised from; texts alike in all of it share one picture.
struct TextLook {
    std::string text, font;
    int px = 0, align = 0, wrapPx = 0;
    bool operator==(const TextLook&) const = default;
    // Spelled out rather than a defaulted <=>: the browser build's standard library has
    // no three-way comparison of strings.
    bool operator<(const TextLook& o) const {
        return std::tie(text, font, px, align, wrapPx) < std::tie(o.text, o.font, o.px, o.align, o.wrapPx);
    }
};

class Text : public Graphic {
public:
    enum class Align { Left, Center, Right };

    std::string text;
    int fontSize = 32;
    /// A fontconfig family name ("MotoyaLMaru", "Comfortaa"); empty: the default, which
    /// covers Japanese.
    std::string font;
    Align align = Align::Center;
    /// Breaks the lines to fit the layout width where the text allows (LineBreak.h:
    /// spaces, U+200B marks, between the characters of Japanese but not inside a
    /// word); off: lines end only at '\n'.
    bool wrap = false;

    const char* typeName() const override { return "Text"; }
    std::unique_ptr<Component> clone() const override { return cloneAs(*this); }
    /// A single line starts rasterising on a thread of its own, so that a frame with
    /// several new texts waits for the slowest of them rather than for each in turn:
    /// at its awake when a scene was built with its words set (a frame sooner), else at
    /// its start (words set after a text made during play woke).
    void awake() override;
    void start() override;
    void draw(DrawList& out, const DrawContext& ctx) const override;

    /// How many text pictures the texts keep between them: one for each look shown by
    /// a text that still exists.
    static std::size_t picturesKept();

private:
    void rasteriseAhead() const;

    mutable std::shared_ptr<Texture> cache_;
    // What cache_ was rasterised from, compared field by field: a look made every
    // frame to compare would allocate every frame.
    mutable TextLook cachedFrom_;
};

} // namespace engine::ui
