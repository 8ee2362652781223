#include "AtlasWriter.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "Packer.h"

namespace art {

namespace {

constexpr int kPage = 2048;
// Left free on each side of a sprite, so neighbours end up at least 4 pixels apart.
constexpr int kPad = 2;

void write_png(cairo_surface_t* s, const std::string& path) {
    if (cairo_surface_write_to_png(s, path.c_str()) != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error("cannot write " + path);
}

// Whether the splash or the title may show the sprite: all but the options panel's
// pieces (S2_, save the floor buttons' backs the title's car has) and the illustrations.
// Those go on pages of their own after the others, which the browser build fetches
// while the title plays.
bool shown_first(const std::string& name) {
    const bool options = name.rfind("S2_", 0) == 0 && name.rfind("S2_Btn_Bg", 0) != 0;
    return !options && name.rfind("Illust_", 0) != 0;
}

// Packs each group on pages of its own, the first group first; returns the number of
// pages the first group takes.
int pack_grouped(const std::vector<Drawn>& sprites, const std::vector<std::pair<int, int>>& sizes,
                 std::vector<Placement>& places) {
    places.assign(sprites.size(), {});
    int pages = 0, first_pages = 0;
    for (bool first : {true, false}) {
        std::vector<std::size_t> members;
        std::vector<std::pair<int, int>> group;
        for (std::size_t i = 0; i < sprites.size(); ++i)
            if (shown_first(sprites[i].name) == first) {
                members.push_back(i);
                group.push_back(sizes[i]);
            }
        const std::vector<Placement> placed = pack(group, kPage, kPage, kPad);
        int used = 0;
        for (std::size_t k = 0; k < members.size(); ++k) {
            places[members[k]] = placed[k];
            places[members[k]].page += pages;
            used = std::max(used, placed[k].page + 1);
        }
        pages += used;
        if (first) first_pages = pages;
    }
    return first_pages;
}

} // namespace

AtlasStats write_atlas(const std::vector<Drawn>& sprites, const std::string& dir) {
    std::vector<std::pair<int, int>> sizes;
    for (const auto& d : sprites)
        sizes.emplace_back(d.image.width(), d.image.height());
    std::vector<Placement> places;
    const int first_pages = pack_grouped(sprites, sizes, places);

    int page_count = 0;
    for (const auto& p : places)
        page_count = std::max(page_count, p.page + 1);

    // Pages are cut down to what they use, so a half-empty last page costs
    // only the memory it needs.
    std::vector<std::pair<int, int>> extent(page_count, {0, 0});
    for (size_t i = 0; i < sprites.size(); ++i) {
        auto& e = extent[places[i].page];
        e.first = std::max(e.first, places[i].x + sizes[i].first + kPad);
        e.second = std::max(e.second, places[i].y + sizes[i].second + kPad);
    }

    // Pages of an earlier, larger run must not linger beside the new index.
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        std::string f = entry.path().filename().string();
        if (f.rfind("gameparts_", 0) == 0 && entry.path().extension() == ".png")
            std::filesystem::remove(entry.path());
    }

    nlohmann::json index; // only its page list; the file is written by hand below
    index["pages"] = nlohmann::json::array();
    AtlasStats stats;
    stats.pages = page_count;
    for (int p = 0; p < page_count; ++p) {
        std::string file = "gameparts_" + std::to_string(p) + ".png";
        index["pages"].push_back(file);
        cairo_surface_t* page =
            cairo_image_surface_create(CAIRO_FORMAT_ARGB32, extent[p].first, extent[p].second);
        cairo_t* cr = cairo_create(page);
        for (size_t i = 0; i < sprites.size(); ++i) {
            if (places[i].page != p) continue;
            cairo_set_source_surface(cr, sprites[i].image.surface, places[i].x, places[i].y);
            cairo_paint(cr);
        }
        cairo_destroy(cr);
        write_png(page, dir + "/" + file);
        cairo_surface_destroy(page);
        stats.page_pixels += 1LL * extent[p].first * extent[p].second;
    }

    // One sprite a line keeps the committed index readable and its diffs small.
    std::ofstream f(dir + "/gameparts.json");
    if (!f) throw std::runtime_error("cannot write " + dir + "/gameparts.json");
    f << "{\"scale\": " << kScale << ", \"pages\": " << index["pages"].dump()
      << ", \"first_pages\": " << first_pages << ",\n\"sprites\": {\n";
    for (size_t i = 0; i < sprites.size(); ++i) {
        const Drawing& s = *sprites[i].drawing;
        nlohmann::ordered_json entry = {{"page", places[i].page},
                                        {"rect", {places[i].x, places[i].y, sizes[i].first, sizes[i].second}},
                                        {"pivot", {s.pivot_x, s.pivot_y}}};
        f << " " << nlohmann::json(sprites[i].name).dump() << ": " << entry.dump()
          << (i + 1 < sprites.size() ? ",\n" : "\n");
    }
    f << "}}\n";
    return stats;
}

} // namespace art
