/*
 * Loads an SVG by its code from a shared folder and renders it into a square on the given context.
 * The folder is held in a file-wide variable, so set_emoji_dir has to run before the first emoji
 * call.
 */
#include "Emoji.h"

#include <librsvg/rsvg.h>

#include <stdexcept>

namespace art {

namespace {
std::string g_dir;
}

void set_emoji_dir(const std::string& dir) { g_dir = dir; }

void emoji(cairo_t* cr, const std::string& code, double x, double y, double size) {
    std::string path = g_dir + "/" + code + ".svg";
    GError* err = nullptr;
    RsvgHandle* h = rsvg_handle_new_from_file(path.c_str(), &err);
    if (!h) {
        std::string msg = err ? err->message : "unknown error";
        if (err) g_error_free(err);
        throw std::runtime_error("cannot read emoji " + path + ": " + msg);
    }
    RsvgRectangle viewport{x, y, size, size};
    bool ok = rsvg_handle_render_document(h, cr, &viewport, &err);
    // Released before the result is checked, so success and failure both free the handle; the
    // message lives on in err.
    g_object_unref(h);
    if (!ok) {
        std::string msg = err ? err->message : "unknown error";
        if (err) g_error_free(err);
        throw std::runtime_error("cannot render emoji " + path + ": " + msg);
    }
}

} // namespace art
