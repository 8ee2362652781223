// The desktop's font lookup: fontconfig, started on a thread of its own at launch
// (lookUpAhead) for the two families the first texts use, so the first text need
// not wait for fontconfig's configuration; anything else is looked up on demand.
#include <fontconfig/fontconfig.h>

#include <map>
#include <thread>

#include "engine/ui/FontLookup.h"
#include "engine/ui/Fonts.h"

namespace engine::ui::fonts {
namespace {

struct Fontconfig {
    std::map<std::string, Match> ahead; // looked up ahead, by family
    std::thread thread;                 // fills `ahead`; joined before anything reads it
    bool started = false;               // FcInit was called
    ~Fontconfig() {
        settle();
        if (started) FcFini(); // its caches would otherwise read as leaks
    }
    void settle() {
        if (thread.joinable()) thread.join();
    }
};

Fontconfig& fc() {
    static Fontconfig f;
    return f;
}

bool hasFamily(FcPattern* match, const std::string& family) {
    const std::string wanted = folded(family);
    FcChar8* name = nullptr;
    for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &name) == FcResultMatch; ++i)
        if (folded(reinterpret_cast<const char*>(name)) == wanted) return true;
    return false;
}

// The file fontconfig chooses for the family, and whether it really is that family
// (fontconfig always answers with something, often a font without Japanese).
Match match(const std::string& family) {
    if (!FcInit()) return {"", false};
    fc().started = true;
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

} // namespace

void lookUpAhead() {
    Fontconfig& f = fc();
    if (f.thread.joinable() || f.started) return;
    // Only the lookups: the log and the fonts themselves stay on the main thread.
    f.thread = std::thread([&f] {
        for (const char* family : {kDefaultFamily, kLatinFamily})
            f.ahead[family] = match(family);
    });
}

void settleLookups() { fc().settle(); }

Match lookUp(const std::string& family) {
    settleLookups();
    auto it = fc().ahead.find(family);
    return it != fc().ahead.end() ? it->second : match(family);
}

} // namespace engine::ui::fonts
