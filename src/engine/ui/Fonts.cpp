#include "engine/ui/Fonts.h"

#include <fontconfig/fontconfig.h>

#include <SDL.h>

#include <sys/stat.h>

#include <cctype>
#include <cstdio>
#include <fstream>
#include <future>
#include <map>
#include <mutex>
#include <set>
#include <utility>
#include <vector>

#include "engine/core/Log.h"

// A browser build without threads looks its fonts up on first use.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
#define ELEVATOR_NO_THREADS 1
#endif

namespace engine::ui::fonts {
namespace {

using Match = std::pair<std::string, bool>;   // the file, and whether it is the family asked for
using Matches = std::map<std::string, Match>; // by family

// FreeType opens and closes faces one at a time; each face is then used by one
// thread at a time (a text rasterised ahead has a font of its own).
std::mutex& faceMutex() {
    static std::mutex m;
    return m;
}

void closeFont(TTF_Font* font) {
    const std::lock_guard<std::mutex> lock(faceMutex());
    TTF_CloseFont(font);
}

// A string rasterised on a thread of its own, in a font of its own.
struct Job {
    std::string key;
    std::string family;
    int px = 0;
    std::future<void> done;
    TTF_Font* font = nullptr;
    SDL_Surface* surface = nullptr;
    Uint32 startedMs = 0;
};

struct Store {
    std::map<std::string, std::string> files;               // family -> file
    std::map<std::pair<std::string, int>, TTF_Font*> fonts; // (file, px) -> font
    std::set<std::string> failed;                           // files that did not open
    Matches matched;                                        // looked up ahead
    std::shared_future<Matches> ahead;                      // the lookup, until settled
    std::vector<std::unique_ptr<Job>> jobs;                 // texts rasterised ahead, not taken yet
    std::string cacheFile;                                  // the families' files, kept between runs
    bool fontconfigStarted = false;
    ~Store() {
        settle();
        close();
        if (fontconfigStarted) FcFini(); // its caches would otherwise read as leaks
    }
    void settle();
    void close();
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

// The families the start looks up ahead.
constexpr const char* kAheadFamilies[] = {kDefaultFamily, kLatinFamily};

// A font file's size and change time: a cached answer holds while they do.
std::string stamp(const std::string& file) {
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return "";
    return std::to_string(st.st_size) + '\t' + std::to_string(st.st_mtim.tv_sec) + '.' +
           std::to_string(st.st_mtim.tv_nsec);
}

// Lines "family TAB file TAB size TAB time" of the families fontconfig found as asked
// for on an earlier run; an entry whose file is gone or changed, or a damaged line,
// is not used. Starting fontconfig costs more than anything else before the first
// text, so a start that finds every family here does not start it at all.
Matches readCache(const std::string& path) {
    Matches found;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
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
        const std::string st = m.second ? stamp(m.first) : "";
        if (!st.empty() && m.first.find_first_of("\t\n") == std::string::npos)
            text += family + '\t' + m.first + '\t' + st + '\n';
    }
    return text;
}

// Written whole under a temporary name, then renamed: a reader sees the old or the new.
void writeCache(const std::string& path, const Matches& found) {
    const std::string tmp = path + ".tmp";
    {
        std::ofstream out(tmp, std::ios::trunc);
        out << cacheText(found);
        if (!out.flush()) return (void)std::remove(tmp.c_str());
    }
    if (std::rename(tmp.c_str(), path.c_str()) != 0) std::remove(tmp.c_str());
}

void Store::settle() {
    if (!ahead.valid()) return;
    matched = ahead.get();
    ahead = {};
    if (!cacheFile.empty()) writeCache(cacheFile, matched);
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

// The file a text rasterised ahead uses: what resolve() will choose, from the lookup
// made ahead ("" when the family was not looked up then). Any thread.
std::string fileFoundAhead(const Matches& found, const std::string& family) {
    auto exact = found.find(family.empty() ? kDefaultFamily : family);
    auto fallback = found.find(kDefaultFamily);
    if (exact == found.end() || fallback == found.end()) return "";
    return exact->second.second ? exact->second.first : fallback->second.first;
}

// Keeps the font a job opened as the family's at its size, unless one is open already.
void adopt(Store& s, Job& job) {
    if (!job.font) return;
    const std::string file = fileFor(job.family);
    auto key = std::make_pair(file, job.px);
    if (file.empty() || s.fonts.count(key)) {
        closeFont(job.font);
    } else {
        s.fonts[key] = job.font;
    }
    job.font = nullptr;
}

// Waits for the job, keeps its font and hands over its picture (freed when not wanted).
SDL_Surface* finish(Store& s, std::unique_ptr<Job> job, bool wanted) {
    job->done.wait();
    adopt(s, *job);
    if (!wanted) SDL_FreeSurface(job->surface);
    return wanted ? job->surface : nullptr;
}

void Store::close() {
    while (!jobs.empty()) {
        std::unique_ptr<Job> job = std::move(jobs.back());
        jobs.pop_back();
        finish(*this, std::move(job), false);
    }
    if (TTF_WasInit())
        for (auto& [key, font] : fonts)
            closeFont(font);
    fonts.clear();
}

std::string rasterKey(const std::string& text, const std::string& family, int pixelSize) {
    return text + '\0' + family + '\0' + std::to_string(pixelSize);
}

constexpr std::size_t kMaxJobs = 4; // texts rasterised ahead at once
constexpr Uint32 kJobKeptMs = 2000; // a picture nobody took within this is dropped

} // namespace

void prepareAhead(const std::string& cacheFile) {
    Store& s = store();
    if (s.ahead.valid() || !s.matched.empty() || !s.files.empty()) return; // looked up already
    s.cacheFile = cacheFile;
    if (!cacheFile.empty()) {
        s.matched = readCache(cacheFile);
        bool all = true;
        for (const char* family : kAheadFamilies)
            all = all && s.matched.count(family);
        if (all) return;
        s.matched.clear();
    }
#ifndef ELEVATOR_NO_THREADS
    // Only the lookups: the log and the fonts themselves stay on the main thread.
    s.ahead = std::async(std::launch::async, [] {
                  Matches found;
                  for (const char* family : kAheadFamilies)
                      found[family] = match(family);
                  return found;
              }).share();
#endif
}

void forget() {
    Store& s = store();
    s.settle();
    s.close();
    s.files.clear();
    s.failed.clear();
    s.matched.clear();
    s.cacheFile.clear();
}

void rasteriseAhead(const std::string& text, const std::string& family, int pixelSize) {
#ifndef ELEVATOR_NO_THREADS
    Store& s = store();
    const Uint32 now = SDL_GetTicks();
    for (std::size_t i = 0; i < s.jobs.size();) {
        if (now - s.jobs[i]->startedMs < kJobKeptMs) {
            ++i;
            continue;
        }
        std::unique_ptr<Job> stale = std::move(s.jobs[i]);
        s.jobs.erase(s.jobs.begin() + std::ptrdiff_t(i));
        finish(s, std::move(stale), false);
    }
    const std::string key = rasterKey(text, family, pixelSize);
    if (s.jobs.size() >= kMaxJobs || text.empty() || pixelSize <= 0) return;
    for (const auto& job : s.jobs)
        if (job->key == key) return;
    if (!s.ahead.valid() && s.matched.empty()) return; // nothing looked up ahead to start from
    if (!TTF_WasInit() && TTF_Init() != 0) return;     // get() logs it
    auto job = std::make_unique<Job>();
    job->key = key;
    job->family = family;
    job->px = pixelSize;
    job->startedMs = now;
    const std::shared_future<Matches> lookup = s.ahead.valid() ? s.ahead : std::shared_future<Matches>();
    const Matches settled = s.matched;
    job->done = std::async(std::launch::async, [j = job.get(), lookup, settled, text] {
        const std::string file = fileFoundAhead(lookup.valid() ? lookup.get() : settled, j->family);
        if (!file.empty()) {
            {
                const std::lock_guard<std::mutex> lock(faceMutex());
                j->font = TTF_OpenFont(file.c_str(), j->px);
            }
            if (j->font)
                j->surface = TTF_RenderUTF8_Blended(j->font, text.c_str(), SDL_Color{255, 255, 255, 255});
        }
        SDL_TLSCleanup(); // the error text SDL keeps per thread
    });
    s.jobs.push_back(std::move(job));
#else
    (void)text;
    (void)family;
    (void)pixelSize;
#endif
}

SDL_Surface* takeRasterised(const std::string& text, const std::string& family, int pixelSize) {
    Store& s = store();
    const std::string key = rasterKey(text, family, pixelSize);
    for (auto it = s.jobs.begin(); it != s.jobs.end(); ++it) {
        if ((*it)->key != key) continue;
        std::unique_ptr<Job> job = std::move(*it);
        s.jobs.erase(it);
        return finish(s, std::move(job), true);
    }
    return nullptr;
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
    TTF_Font* font = nullptr;
    {
        const std::lock_guard<std::mutex> lock(faceMutex());
        font = TTF_OpenFont(file.c_str(), pixelSize);
    }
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
