#include "engine/ui/Fonts.h"

#include <SDL.h>

#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <utility>
#include <vector>

#include "engine/core/FileRead.h"
#include "engine/core/Log.h"
#include "engine/core/Threads.h"
#include "engine/ui/FontLookup.h"

namespace engine::ui::fonts {
namespace {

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

// Outlines drawn unhinted: at the game's text sizes (looked at from 16 pixels up, in
// both faces) hinting changes nothing one can see, and the Latin face's hinting
// program, run for each new size, made a text's first picture three times as slow.
// The file goes through the bounded reader like any file from outside (a font named
// by a cache may be anything by now); SDL_ttf then reads it as it needs.
TTF_Font* openFont(const std::string& file, int pixelSize, std::string* why = nullptr) {
    file::Opened opened = file::open(file, file::Kind::font);
    std::FILE* stream = opened.toStdio();
    if (!stream) {
        if (why) *why = opened.why();
        return nullptr;
    }
    SDL_RWops* rw = SDL_RWFromFP(stream, SDL_TRUE);
    if (!rw) {
        std::fclose(stream);
        if (why) *why = SDL_GetError();
        return nullptr;
    }
    const std::lock_guard<std::mutex> lock(faceMutex());
    TTF_Font* font = TTF_OpenFontRW(rw, 1, pixelSize);
    if (font) TTF_SetFontHinting(font, TTF_HINTING_NONE);
    if (!font && why) *why = TTF_GetError();
    return font;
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

// One face a file, whatever the sizes shown: each further face of a file cost as
// much again (its tables and shaping data, ~100 KB), and the text pictures are kept,
// so changing the size now and then costs nothing one sees.
struct Face {
    TTF_Font* font = nullptr;
    int px = 0; // the size it is set to
};

struct Store {
    std::map<std::string, std::string> files; // family -> file
    std::map<std::string, Face> fonts;        // file -> its face
    std::set<std::string> failed;             // files that did not open
    std::vector<std::unique_ptr<Job>> jobs;   // texts rasterised ahead, not taken yet
    ~Store() { close(); }
    void close();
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

// The file a text rasterised ahead uses: what resolve() will choose, from the lookups
// made ahead ("" when the family was not looked up then). Any thread.
std::string fileFoundAhead(const Matches& found, const std::string& family) {
    auto exact = found.find(family.empty() ? kDefaultFamily : family);
    auto fallback = found.find(kDefaultFamily);
    if (exact == found.end() || fallback == found.end()) return "";
    return exact->second.exact ? exact->second.file : fallback->second.file;
}

// Keeps the font a job opened as the family's face, unless one is open already.
void adopt(Store& s, Job& job) {
    if (!job.font) return;
    const std::string file = fileFor(job.family);
    if (file.empty() || s.fonts.count(file)) {
        closeFont(job.font);
    } else {
        s.fonts[file] = {job.font, job.px};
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
        for (auto& [file, face] : fonts)
            closeFont(face.font);
    fonts.clear();
}

// Whether get() has opened the family's face; only what it has looked up counts, so
// that asking never waits for a lookup. Each thread a job starts keeps its malloc
// arena and stack for the rest of the run (~150 KB), which a job is worth only while
// the face still has to be opened.
bool faceOpen(const Store& s, const std::string& family) {
    auto file = s.files.find(family);
    return file != s.files.end() && s.fonts.count(file->second);
}

std::string rasterKey(const std::string& text, const std::string& family, int pixelSize) {
    return text + '\0' + family + '\0' + std::to_string(pixelSize);
}

constexpr std::size_t kMaxJobs = 4; // texts rasterised ahead at once
constexpr Uint32 kJobKeptMs = 2000; // a picture nobody took within this is dropped

} // namespace

void prepareAhead(const std::string& cacheFile) {
    if (!store().files.empty()) return; // looked up already
    lookUpAhead(cacheFile);
}

void forget() {
    Store& s = store();
    settleLookups();
    s.close();
    s.files.clear();
    s.failed.clear();
    forgetLookups();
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
    if (s.jobs.size() >= kMaxJobs || text.empty() || pixelSize <= 0 || faceOpen(s, family)) return;
    for (const auto& job : s.jobs)
        if (job->key == key) return;
    std::function<Matches()> lookups = lookupsAhead();
    if (!lookups) return;                          // nothing looked up ahead to start from
    if (!TTF_WasInit() && TTF_Init() != 0) return; // get() logs it
    auto job = std::make_unique<Job>();
    job->key = key;
    job->family = family;
    job->px = pixelSize;
    job->startedMs = now;
    job->done = std::async(std::launch::async, [j = job.get(), lookups = std::move(lookups), text] {
        const std::string file = fileFoundAhead(lookups(), j->family);
        if (!file.empty()) {
            j->font = openFont(file, j->px);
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
    auto& files = store().files;
    auto it = files.find(family);
    if (it == files.end()) it = files.emplace(family, resolve(family)).first;
    return it->second;
}

TTF_Font* get(const std::string& family, int pixelSize) {
    const std::string file = fileFor(family);
    Store& s = store();
    if (file.empty() || s.failed.count(file)) return nullptr;
    if (auto it = s.fonts.find(file); it != s.fonts.end()) {
        Face& face = it->second;
        if (face.px != pixelSize && TTF_SetFontSize(face.font, pixelSize) != 0) {
            log::warning("text: cannot set font " + file + " to " + std::to_string(pixelSize) +
                         " px: " + TTF_GetError());
            return nullptr;
        }
        face.px = pixelSize;
        return face.font;
    }
    if (!TTF_WasInit() && TTF_Init() != 0) {
        log::error(std::string("text: SDL_ttf does not start: ") + TTF_GetError());
        s.failed.insert(file);
        return nullptr;
    }
    std::string why;
    TTF_Font* font = openFont(file, pixelSize, &why);
    if (!font) {
        s.failed.insert(file);
        // A file kept from an earlier run may have been damaged or replaced since:
        // the platform is asked afresh, once, for every family that used it.
        forgetFile(file);
        for (auto it = s.files.begin(); it != s.files.end();)
            it = it->second == file ? s.files.erase(it) : std::next(it);
        const bool another = fileFor(family) != file && !s.failed.count(fileFor(family));
        log::error("text: cannot open font " + file + ": " + why +
                   (another ? "; looking again" : "; its texts show nothing"));
        return another ? get(family, pixelSize) : nullptr;
    }
    s.fonts[file] = {font, pixelSize};
    return font;
}

std::size_t openCount() { return store().fonts.size(); }

void closeAll() {
    settleLookups();
    store().close();
}

} // namespace engine::ui::fonts
