#include "engine/ui/Fonts.h"

#include <fontconfig/fontconfig.h>

#include <cctype>
#include <map>
#include <set>
#include <thread>
#include <utility>

#include "engine/core/Log.h"

// A browser build without threads looks its fonts up on first use.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
#define ELEVATOR_NO_THREADS 1
#endif

namespace engine::ui::fonts {
namespace {

using Match = std::pair<std::string, bool>; // the file, and whether it is the family asked for

struct Store {
    std::map<std::string, std::string> files;               // family -> file
    std::map<std::pair<std::string, int>, TTF_Font*> fonts; // (file, px) -> font
    std::set<std::string> failed;                           // files that did not open
    std::map<std::string, Match> matched;                   // looked up ahead, by family
    bool fontconfigStarted = false;
#ifndef ELEVATOR_NO_THREADS
    std::thread ahead; // looks up `matched`; joined before anything reads the store
#endif
    ~Store() {
        settle();
        close();
        if (fontconfigStarted) FcFini(); // its caches would otherwise read as leaks
    }
    void settle() {
#ifndef ELEVATOR_NO_THREADS
        if (ahead.joinable()) ahead.join();
#endif
    }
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

// Family names compare as fontconfig compares them: ignoring case and blanks.
std::string folded(const char* name) {
    std::string out;
    for (; *name; ++name)
        if (*name != ' ') out += char(std::tolower(static_cast<unsigned char>(*name)));
    return out;
}

bool hasFamily(FcPattern* match, const std::string& family) {
    const std::string wanted = folded(family.c_str());
    FcChar8* name = nullptr;
    for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &name) == FcResultMatch; ++i)
        if (folded(reinterpret_cast<const char*>(name)) == wanted) return true;
    return false;
}

// The file fontconfig chooses for the family, and whether it really is that family
// (fontconfig always answers with something, often a font without Japanese).
Match match(const std::string& family) {
    if (!FcInit()) return {"", false};
    store().fontconfigStarted = true;
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* found = FcFontMatch(nullptr, pattern, &result);
    Match out{"", false};
    if (found) {
        FcChar8* file = nullptr;
        if (FcPatternGetString(found, FC_FILE, 0, &file) == FcResultMatch)
            out = {reinterpret_cast<const char*>(file), hasFamily(found, family)};
        FcPatternDestroy(found);
    }
    FcPatternDestroy(pattern);
    return out;
}

// The lookup made ahead, or one made now.
Match matchOnce(const std::string& family) {
    auto it = store().matched.find(family);
    return it != store().matched.end() ? it->second : match(family);
}

std::string resolve(const std::string& family) {
    if (!family.empty() && family != kDefaultFamily) {
        auto [file, exact] = matchOnce(family);
        if (exact) return file;
        log::warning("text: font family \"" + family + "\" is not installed; using " + kDefaultFamily);
    }
    auto [file, exact] = matchOnce(kDefaultFamily);
    if (!exact)
        log::error(std::string("text: the default font family ") + kDefaultFamily +
                   " is not installed; Japanese text will not show (using " +
                   (file.empty() ? "nothing" : file) + ")");
    return file;
}

} // namespace

void prepareAhead() {
#ifndef ELEVATOR_NO_THREADS
    Store& s = store();
    if (s.ahead.joinable() || s.fontconfigStarted) return;
    // Only the lookups: the log and the fonts themselves stay on the main thread.
    s.ahead = std::thread([&s] {
        for (const char* family : {kDefaultFamily, kLatinFamily})
            s.matched[family] = match(family);
    });
#endif
}

std::string fileFor(const std::string& family) {
    store().settle();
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
    store().settle();
    store().close();
}

} // namespace engine::ui::fonts
