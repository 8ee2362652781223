// The desktop's font lookup: fontconfig, started on a thread of its own at launch
// (lookUpAhead) for the two families the first texts use, so the first text need
// not wait for fontconfig's configuration; anything else is looked up on demand.
// What the launch finds is kept in a cache file between runs: starting fontconfig
// costs more than anything else before the first text, so a start that finds every
// family there, each file as it was, does not start it at all.
#include <fontconfig/fontconfig.h>

#include <sys/stat.h>

#include <future>
#include <utility>

#include "engine/core/FileRead.h"
#include "engine/core/FileWrite.h"
#include "engine/core/Log.h"
#include "engine/ui/FontLookup.h"
#include "engine/ui/Fonts.h"

namespace engine::ui::fonts {
namespace {

// The families the launch looks up ahead.
constexpr const char* kAheadFamilies[] = {kDefaultFamily, kLatinFamily};

struct Fontconfig {
    Matches matched;                   // looked up ahead or read from the cache, by family
    std::shared_future<Matches> ahead; // the lookups ahead, until settled
    std::string cacheFile;             // where what they find is kept
    bool cacheTold = false;            // a line about the cache file was written: one is enough
    bool started = false;              // FcInit was called
    ~Fontconfig() {
        settle();
        if (started) FcFini(); // its caches would otherwise read as leaks
    }
    void settle();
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

// A font file's size and change time: a cached answer holds while they do.
std::string stamp(const std::string& file) {
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return "";
    return std::to_string(st.st_size) + '\t' + std::to_string(st.st_mtim.tv_sec) + '.' +
           std::to_string(st.st_mtim.tv_nsec);
}

// Lines "family TAB file TAB size TAB time" of the families fontconfig found as asked
// for on an earlier run; an entry whose file is gone or changed, or a damaged line,
// is not used.
Matches readCache(const std::string& path, bool& told) {
    Matches found;
    const file::Read in = file::read(path, file::Kind::fontsCache);
    if (!in.ok()) {
        told = in.status != file::Status::absent;
        if (told)
            log::warning("text: " + path + " is not read (" + in.why() + "); the fonts are looked up afresh");
        return found;
    }
    for (std::size_t at = 0; at < in.bytes.size();) {
        std::size_t end = in.bytes.find('\n', at);
        if (end == std::string::npos) end = in.bytes.size();
        const std::string line = in.bytes.substr(at, end - at);
        at = end + 1;
        const auto a = line.find('\t'), b = line.find('\t', a + 1);
        if (a == std::string::npos || b == std::string::npos) continue;
        std::string file = line.substr(a + 1, b - a - 1);
        if (!file.empty() && stamp(file) == line.substr(b + 1))
            found[line.substr(0, a)] = {std::move(file), true};
    }
    return found;
}

std::string cacheText(const Matches& found) {
    std::string text;
    for (const auto& [family, m] : found) {
        const std::string st = m.exact ? stamp(m.file) : "";
        if (!st.empty() && m.file.find_first_of("\t\n") == std::string::npos)
            text += family + '\t' + m.file + '\t' + st + '\n';
    }
    return text;
}

// Written whole under a temporary name, then renamed: a reader sees the old or the new.
void writeCache(const std::string& path, const Matches& found, bool& told) {
    std::string why;
    if (!file::replace(path, cacheText(found), why) && !std::exchange(told, true))
        log::warning("text: the font cache is not kept: " + why +
                     "; the next start looks the fonts up again");
}

void Fontconfig::settle() {
    if (!ahead.valid()) return;
    matched = ahead.get();
    ahead = {};
    if (!cacheFile.empty()) writeCache(cacheFile, matched, cacheTold);
}

} // namespace

void lookUpAhead(const std::string& cacheFile) {
    Fontconfig& f = fc();
    if (f.ahead.valid() || !f.matched.empty()) return; // looked up already
    f.cacheFile = cacheFile;
    if (!cacheFile.empty()) {
        f.matched = readCache(cacheFile, f.cacheTold);
        bool all = true;
        for (const char* family : kAheadFamilies)
            all = all && f.matched.count(family);
        if (all) return;
        f.matched.clear();
    }
    // Only the lookups: the log and the fonts themselves stay on the main thread.
    f.ahead = std::async(std::launch::async, [] {
                  Matches found;
                  for (const char* family : kAheadFamilies)
                      found[family] = match(family);
                  return found;
              }).share();
}

void settleLookups() { fc().settle(); }

std::function<Matches()> lookupsAhead() {
    const Fontconfig& f = fc();
    if (f.ahead.valid()) return [ahead = f.ahead] { return ahead.get(); };
    if (!f.matched.empty()) return [matched = f.matched] { return matched; };
    return nullptr;
}

void forgetLookups() {
    Fontconfig& f = fc();
    f.settle();
    f.matched.clear();
    f.cacheFile.clear();
    f.cacheTold = false;
}

void forgetFile(const std::string& file) {
    Fontconfig& f = fc();
    f.settle();
    bool kept = false;
    for (auto it = f.matched.begin(); it != f.matched.end();) {
        kept = kept || it->second.file == file;
        it = it->second.file == file ? f.matched.erase(it) : std::next(it);
    }
    if (kept && !f.cacheFile.empty()) writeCache(f.cacheFile, f.matched, f.cacheTold);
}

Match lookUp(const std::string& family) {
    settleLookups();
    auto it = fc().matched.find(family);
    return it != fc().matched.end() ? it->second : match(family);
}

} // namespace engine::ui::fonts
