#include "engine/ui/Fonts.h"

#include <map>
#include <set>
#include <utility>

#include "engine/core/Log.h"
#include "engine/ui/FontLookup.h"

namespace engine::ui::fonts {
namespace {

struct Store {
    std::map<std::string, std::string> files;               // family -> file
    std::map<std::pair<std::string, int>, TTF_Font*> fonts; // (file, px) -> font
    std::set<std::string> failed;                           // files that did not open
    ~Store() { close(); }
    void close() {
        if (TTF_WasInit())
            for (auto& [key, font] : fonts)
                TTF_CloseFont(font);
        fonts.clear();
    }
};

Store& store() {
    static Store s;
    return s;
}

std::string resolve(const std::string& family) {
    if (!family.empty() && family != kDefaultFamily) {
        auto [file, exact] = lookUp(family);
        if (exact) return file;
        log::warning("text: font family \"" + family + "\" is not installed; using " + kDefaultFamily);
    }
    auto [file, exact] = lookUp(kDefaultFamily);
    if (!exact)
        log::error(std::string("text: the default font family ") + kDefaultFamily +
                   " is not installed; Japanese text will not show (using " +
                   (file.empty() ? "nothing" : file) + ")");
    return file;
}

} // namespace

void prepareAhead() { lookUpAhead(); }

std::string fileFor(const std::string& family) {
    auto& files = store().files;
    auto it = files.find(family);
    if (it == files.end()) it = files.emplace(family, resolve(family)).first;
    return it->second;
}

TTF_Font* get(const std::string& family, int pixelSize) {
    const std::string file = fileFor(family);
    Store& s = store();
    if (file.empty() || s.failed.count(file)) return nullptr;
    auto key = std::make_pair(file, pixelSize);
    if (auto it = s.fonts.find(key); it != s.fonts.end()) return it->second;
    if (!TTF_WasInit() && TTF_Init() != 0) {
        log::error(std::string("text: SDL_ttf does not start: ") + TTF_GetError());
        s.failed.insert(file);
        return nullptr;
    }
    TTF_Font* font = TTF_OpenFont(file.c_str(), pixelSize);
    if (!font) {
        log::error("text: cannot open font " + file + ": " + TTF_GetError());
        s.failed.insert(file);
        return nullptr;
    }
    s.fonts[key] = font;
    return font;
}

void closeAll() {
    settleLookups();
    store().close();
}

} // namespace engine::ui::fonts
