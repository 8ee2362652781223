// artgen: draws every sprite of the toy, packs them into the atlas pages under
// assets/img/, writes their index, and a contact sheet for review under docs/.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "AtlasWriter.h"
#include "Catalogue.h"
#include "ContactSheet.h"
#include "Content.h"
#include "Emoji.h"
#include "Icon.h"

namespace {

// True when at least one pixel is not fully transparent.
bool has_ink(const art::Image& img) {
    const unsigned char* data = cairo_image_surface_get_data(img.surface);
    int stride = cairo_image_surface_get_stride(img.surface);
    for (int y = 0; y < img.height(); ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(data + y * stride);
        for (int x = 0; x < img.width(); ++x)
            if (row[x] >> 24) return true;
    }
    return false;
}

int run(const std::string& root) {
    auto names = art::read_sprite_names(root + "/tools/content/sprite_names.txt");
    auto table = art::read_illustrations(root + "/tools/content/illustrations.json");
    art::set_emoji_dir(root + "/tools/artgen/node_modules/@twemoji/svg");

    art::Catalogue cat;
    // The options and the title reuse the car's drawings, so they come last.
    art::add_gameparts(cat);
    art::add_scenery(cat);
    art::add_panels(cat);
    art::add_displays(cat);
    art::add_car(cat);
    art::add_illustrations(cat, table);
    art::add_options(cat);
    art::add_title(cat);

    // Each picture is reviewed beside the word that names it.
    std::map<std::string, std::string> words;
    for (const auto& il : table)
        words[il.sprite] = il.word;

    std::vector<art::Drawn> drawn;
    int failures = 0;
    // A name twice would make two sprites one; a picture outside the list
    // would be drawn for nothing and missed by the game.
    std::set<std::string> seen;
    for (const auto& name : names)
        if (!seen.insert(name).second) {
            std::fprintf(stderr, "artgen: sprite name \"%s\" is listed twice\n", name.c_str());
            ++failures;
        }
    for (const auto& il : table)
        if (!seen.count(il.sprite)) {
            std::fprintf(stderr, "artgen: illustration \"%s\" is not a sprite name\n", il.sprite.c_str());
            ++failures;
        }
    for (const auto& name : names) {
        const art::Drawing* drawing = cat.find(name);
        if (!drawing) {
            std::fprintf(stderr, "artgen: no drawing for sprite \"%s\"\n", name.c_str());
            ++failures;
            continue;
        }
        art::Image img = art::render(*drawing);
        if (!has_ink(img)) {
            std::fprintf(stderr, "artgen: sprite \"%s\" came out empty\n", name.c_str());
            ++failures;
        }
        auto word = words.find(name);
        drawn.push_back({name, drawing, std::move(img), word == words.end() ? "" : word->second});
    }
    if (failures) return 1;

    std::filesystem::create_directories(root + "/assets/img");
    std::filesystem::create_directories(root + "/docs");
    auto stats = art::write_atlas(drawn, root + "/assets/img");
    art::write_contact_sheet(drawn, root + "/docs/contact-sheet.png");
    std::printf("artgen: %zu sprites on %d pages (%.1f Mpx, %.1f MB as RGBA)\n", drawn.size(), stats.pages,
                stats.page_pixels / 1e6, stats.page_pixels * 4 / 1048576.0);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    std::string root = ".";
    bool icon_only = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--root") == 0 && i + 1 < argc)
            root = argv[++i];
        else if (std::strcmp(argv[i], "--icon") == 0)
            icon_only = true;
        else {
            std::fprintf(stderr, "usage: artgen [--root REPO] [--icon]\n");
            return 2;
        }
    }
    try {
        // The icon alone leaves the atlas as it is.
        if (icon_only) {
            art::write_icons(root + "/assets/icons");
            art::write_web_icons(root + "/web/icons");
            std::printf("artgen: icons in assets/icons and web/icons\n");
            return 0;
        }
        return run(root);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "artgen: %s\n", e.what());
        return 1;
    }
}
