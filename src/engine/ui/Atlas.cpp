/*
 * Turns a JSON atlas index and its page textures into sprites that are looked up by name. load()
 * takes a result prepared by readAhead(), or parses the file itself, while fromIndex() parses text
 * it is handed; an index that could be parsed or at least read goes on to fromParsed(). There the
 * pages are loaded before the sprites, because sprite entries refer to pages by number. Damage
 * stays local: a failed page loses its own sprites and a bad entry only itself. The map of pending
 * reads has no lock, so readAhead() and load() must be called from one thread.
 */
#include "engine/ui/Atlas.h"

#include <cfloat>
#include <cmath>
#include <future>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/FileRead.h"
#include "engine/core/Log.h"
#include "engine/core/Threads.h"

namespace engine::ui {
namespace {
using nlohmann::json;

// The member `key` of an object, or null. Looked up in place: a copy of a damaged
// index's deeply nested value would recurse as deep as the nesting goes.
const json* member(const json& object, const char* key) {
    if (!object.is_object()) return nullptr;
    const auto it = object.find(key);
    // Points into `object` itself, so the result is good only while that document lives and is not
    // changed.
    return it == object.end() ? nullptr : &*it;
}

// `n` numbers that each fit in a float (beyond that a sprite's rect or pivot would
// become infinite).
bool numbers(const json* j, std::size_t n) {
    // A missing member arrives as null and fails here, so member()'s result can be passed straight
    // in. 1e39 is a valid double but exceeds FLT_MAX, so it fails below.
    if (!j || !j->is_array() || j->size() != n) return false;
    for (auto& v : *j)
        if (!v.is_number() || !(std::fabs(v.get<double>()) <= FLT_MAX)) return false;
    return true;
}

// One sprite entry, checked against its page; null when the entry is unusable.
SpritePtr readSprite(const std::string& name, const json& e, float scale,
                     const std::vector<std::shared_ptr<Texture>>& pages, bool& badEntry) {
    // Set first so that the early returns report damage; cleared once the page number is valid,
    // because a page that failed to load must not count as a bad entry.
    badEntry = true;
    const json* pageNumber = member(e, "page");
    const json* r = member(e, "rect");
    if (!pageNumber || !pageNumber->is_number_integer() || !numbers(r, 4)) return nullptr;
    const long page = pageNumber->get<long>();
    if (page < 0 || page >= long(pages.size())) return nullptr;
    badEntry = false;
    const auto& tex = pages[std::size_t(page)];
    if (!tex) return nullptr; // the page itself failed and was logged
    Rect rect{(*r)[0].get<float>(), (*r)[1].get<float>(), (*r)[2].get<float>(), (*r)[3].get<float>()};
    // In pixels, for rounding in the index: on a page 256 wide, x 200 with w 56.005 passes and w
    // 56.02 does not.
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
    // The pivot is optional: a missing or malformed one leaves the Sprite's default and does not
    // make the entry damaged.
    if (const json* pv = member(e, "pivot"); numbers(pv, 2))
        s->pivot = {(*pv)[0].get<float>(), (*pv)[1].get<float>()};
    return s;
}

std::shared_ptr<Texture> loadPage(const std::string& where, const Atlas::PageLoader& loader,
                                  const json& entry, std::size_t number) {
    const std::string what = "atlas: " + where + ": page " + std::to_string(number);
    if (!entry.is_string()) {
        log::error(what + " is not a file name; its sprites are missing");
        return nullptr;
    }
    std::string why;
    auto tex = loader(entry.get<std::string>(), why);
    if (!tex) {
        log::error(what + " (" + entry.get<std::string>() + ") cannot be loaded: " + why +
                   "; its sprites are missing");
        return nullptr;
    }
    return tex;
}

// An index file's text, parsed (discarded when it is no JSON); `why` it was not read
// otherwise. Any thread.
struct ParsedIndex {
    std::string why;
    // Null only when the file could not be read. Text that is not JSON gives a non-null, discarded
    // value, which checkIndex() turns down later.
    std::unique_ptr<json> doc;
};

ParsedIndex parseFile(const std::string& path) {
    ParsedIndex out;
    const file::Read in = file::read(path, file::Kind::atlasIndex);
    if (!in.ok()) {
        out.why = in.why();
        return out;
    }
    out.doc = std::make_unique<json>(json::parse(in.bytes, nullptr, false));
    return out;
}

// Indexes read ahead of their load(), each on a thread of its own, by path.
std::map<std::string, std::future<ParsedIndex>>& readingAhead() {
    // A future from std::async waits for its thread when destroyed, so a read never claimed by
    // load() is waited for at program exit.
    static std::map<std::string, std::future<ParsedIndex>> r;
    return r;
}

bool checkIndex(json& out, const std::string& where) {
    // member() gives null for anything but an object, so a discarded document can be asked too.
    // fromParsed() indexes both members without further tests and relies on this check.
    const json* pages = member(out, "pages");
    const json* sprites = member(out, "sprites");
    if (out.is_discarded() || !pages || !pages->is_array() || !sprites || !sprites->is_object()) {
        log::error("atlas: " + where + " is not a valid atlas index; its sprites are missing");
        return false;
    }
    return true;
}
} // namespace

void Atlas::readAhead(const std::string& dir, const std::string& name) {
#ifndef ELEVATOR_NO_THREADS
    const std::string indexPath = dir + "/" + name + ".json";
    auto& ahead = readingAhead();
    // One read per path: assigning over a pending future would block until its thread had
    // finished.
    if (!ahead.count(indexPath)) ahead[indexPath] = std::async(std::launch::async, parseFile, indexPath);
#else
    (void)dir;
    (void)name;
#endif
}

std::shared_ptr<Atlas> Atlas::load(const std::string& dir, const std::string& name) {
    const std::string indexPath = dir + "/" + name + ".json";
    auto& ahead = readingAhead();
    ParsedIndex parsed;
    if (auto it = ahead.find(indexPath); it != ahead.end()) {
        // Waits if the thread is still reading. get() empties the future, so the entry is erased
        // and a later load() of the same path reads the file again.
        parsed = it->second.get();
        ahead.erase(it);
    } else {
        parsed = parseFile(indexPath);
    }
    if (!parsed.doc) {
        log::error("atlas: cannot open " + indexPath + " (" + parsed.why + "); its sprites are missing");
        return std::make_shared<Atlas>();
    }
    // `dir` is captured by reference, which holds because fromParsed() uses the loader only during
    // the call.
    return fromParsed(*parsed.doc, indexPath, [&dir](const std::string& file, std::string& why) {
        return Texture::fromFile(dir + "/" + file, why);
    });
}

std::shared_ptr<Atlas> Atlas::fromIndex(const std::string& text, const std::string& where,
                                        const PageLoader& pageLoader) {
    json index = json::parse(text, nullptr, false);
    return fromParsed(index, where, pageLoader);
}

std::shared_ptr<Atlas> Atlas::fromParsed(json& index, const std::string& where,
                                         const PageLoader& pageLoader) {
    auto atlas = std::make_shared<Atlas>();
    if (!checkIndex(index, where)) return atlas;

    float scale = 1;
    const json* given = member(index, "scale");
    if (given && given->is_number() && given->get<double>() > 0 && given->get<double>() <= FLT_MAX)
        scale = given->get<float>();
    else
        log::warning("atlas: " + where + " has no usable scale; using 1");

    auto& pages = atlas->pages_;
    for (auto& p : index["pages"]) {
        // A failed page is stored as null to keep the numbering: if page 0 fails, entries naming
        // page 1 still get the second texture.
        pages.push_back(loadPage(where, pageLoader, p, pages.size()));
    }

    std::size_t skipped = 0;
    std::string example;
    for (auto& [spriteName, entry] : index["sprites"].items()) {
        bool bad = false;
        if (SpritePtr s = readSprite(spriteName, entry, scale, pages, bad)) {
            atlas->sprites_[spriteName] = std::move(s);
        } else if (bad) {
            // Only the first bad name is kept, so many damaged entries give one log line.
            if (skipped++ == 0) example = spriteName;
        }
    }
    if (skipped > 0)
        log::error("atlas: " + where + ": " + std::to_string(skipped) +
                   " sprite entries are damaged and left out (first: " + example + ")");
    log::debug("atlas: " + where + ": " + std::to_string(atlas->sprites_.size()) + " sprites on " +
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
