#include "engine/ui/Atlas.h"

#include <fstream>
#include <sstream>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace engine::ui {
namespace {
using nlohmann::json;

bool numbers(const json& j, std::size_t n) {
    if (!j.is_array() || j.size() != n) return false;
    for (auto& v : j)
        if (!v.is_number()) return false;
    return true;
}

// One sprite entry, checked against its page; null when the entry is unusable.
SpritePtr readSprite(const std::string& name, const json& e, float scale,
                     const std::vector<std::shared_ptr<Texture>>& pages, bool& badEntry) {
    badEntry = true;
    if (!e.is_object() || !e.contains("page") || !e["page"].is_number_integer() ||
        !numbers(e.value("rect", json()), 4))
        return nullptr;
    const long page = e["page"].get<long>();
    if (page < 0 || page >= long(pages.size())) return nullptr;
    badEntry = false;
    const auto& tex = pages[std::size_t(page)];
    if (!tex) return nullptr; // the page itself failed and was logged
    const auto& r = e["rect"];
    Rect rect{r[0].get<float>(), r[1].get<float>(), r[2].get<float>(), r[3].get<float>()};
    const float slack = 0.01f;
    if (rect.x < 0 || rect.y < 0 || rect.w <= 0 || rect.h <= 0 ||
        rect.x + rect.w > float(tex->width()) + slack || rect.y + rect.h > float(tex->height()) + slack) {
        badEntry = true;
        return nullptr;
    }
    auto s = std::make_shared<Sprite>();
    s->name = name;
    s->texture = tex;
    s->rect = rect;
    s->pixelsPerUnit = scale;
    if (const json pv = e.value("pivot", json()); numbers(pv, 2))
        s->pivot = {pv[0].get<float>(), pv[1].get<float>()};
    return s;
}

std::shared_ptr<Texture> loadPage(const std::string& indexPath, const std::string& dir, const json& entry,
                                  std::size_t number) {
    const std::string what = "atlas: " + indexPath + ": page " + std::to_string(number);
    if (!entry.is_string()) {
        log::error(what + " is not a file name; its sprites are missing");
        return nullptr;
    }
    const std::string path = dir + "/" + entry.get<std::string>();
    std::string why;
    auto tex = Texture::fromFile(path, why);
    if (!tex) {
        log::error(what + " (" + path + ") cannot be loaded: " + why + "; its sprites are missing");
        return nullptr;
    }
    return tex;
}

bool readIndex(const std::string& path, json& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        log::error("atlas: cannot open " + path + "; its sprites are missing");
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    out = json::parse(text.str(), nullptr, false);
    if (out.is_discarded() || !out.is_object() || !out.value("pages", json()).is_array() ||
        !out.value("sprites", json()).is_object()) {
        log::error("atlas: " + path + " is not a valid atlas index; its sprites are missing");
        return false;
    }
    return true;
}
} // namespace

std::shared_ptr<Atlas> Atlas::load(const std::string& dir, const std::string& name) {
    auto atlas = std::make_shared<Atlas>();
    const std::string indexPath = dir + "/" + name + ".json";
    json index;
    if (!readIndex(indexPath, index)) return atlas;

    float scale = 1;
    if (index.contains("scale") && index["scale"].is_number() && index["scale"].get<float>() > 0)
        scale = index["scale"].get<float>();
    else
        log::warning("atlas: " + indexPath + " has no usable scale; using 1");

    auto& pages = atlas->pages_;
    for (auto& p : index["pages"]) {
        pages.push_back(loadPage(indexPath, dir, p, pages.size()));
    }

    std::size_t skipped = 0;
    std::string example;
    for (auto& [spriteName, entry] : index["sprites"].items()) {
        bool bad = false;
        if (SpritePtr s = readSprite(spriteName, entry, scale, pages, bad)) {
            atlas->sprites_[spriteName] = std::move(s);
        } else if (bad) {
            if (skipped++ == 0) example = spriteName;
        }
    }
    if (skipped > 0)
        log::error("atlas: " + indexPath + ": " + std::to_string(skipped) +
                   " sprite entries are damaged and left out (first: " + example + ")");
    log::debug("atlas: " + indexPath + ": " + std::to_string(atlas->sprites_.size()) + " sprites on " +
               std::to_string(pages.size()) + " pages");
    return atlas;
}

void Atlas::decodeAhead() const {
    for (const auto& page : pages_)
        if (page) page->decodeAhead();
}

SpritePtr Atlas::find(const std::string& name) const {
    auto it = sprites_.find(name);
    return it == sprites_.end() ? nullptr : it->second;
}

} // namespace engine::ui
