// Font lookups kept between runs, and lines rasterised ahead on threads of their own.
#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/stat.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/FileRead.h"
#include "engine/ui/Fonts.h"
#include "engine/ui/SdlOwners.h"
#include "unit/engine/app/ProcessFixture.h"
#include "unit/engine/core/OddPaths.h"
#include "unit/game/toolkit/LogCapture.h"

using namespace engine::ui;

namespace {

// What the fonts module remembers lasts longer than a test, so it is forgotten before and after
// every one. A test then starts with no lookup done, no face open and an empty directory of its
// own.
class FontsTest : public ProcessFixture {
protected:
    void SetUp() override {
        fonts::forget();
        std::string tmpl = "/tmp/fonts-XXXXXX";
        // mkdtemp writes the name it picks over the six X's in place, hence the string's own
        // buffer and not a literal.
        dir = mkdtemp(tmpl.data());
        // Just the name: the file itself does not exist until a test or the program writes it.
        cache = (dir / "fonts.cache").string();
    }
    void TearDown() override {
        fonts::forget();
        std::filesystem::remove_all(dir);
    }

    /// What fontconfig itself answers for the family.
    static std::string looked(const std::string& family) {
        // Forgotten first so that no cache read earlier can answer, and again afterwards so that
        // the lookup made here does not serve the test that asked.
        fonts::forget();
        std::string file = fonts::fileFor(family);
        fonts::forget();
        return file;
    }
    /// A cache line as the program writes it: the file's size and change time.
    static std::string line(const std::string& family, const std::string& file, off_t sizeDelta = 0) {
        struct stat st {};
        // An EXPECT, since gtest's ASSERT macros need a function that returns void.
        EXPECT_EQ(::stat(file.c_str(), &st), 0) << file;
        // Four fields with tabs between them. The nanoseconds are not padded: 12 s and 5 ns give
        // "12.5". A sizeDelta of 1 makes a stamp that no longer fits the file.
        return family + '\t' + file + '\t' + std::to_string(st.st_size + sizeDelta) + '\t' +
               std::to_string(st.st_mtim.tv_sec) + '.' + std::to_string(st.st_mtim.tv_nsec) + '\n';
    }
    // The stream is a temporary, so the text is flushed and the file closed before the next
    // statement can read it.
    void writeCache(const std::string& text) const { std::ofstream(cache) << text; }
    std::string readCache() const {
        std::stringstream text;
        // A missing or empty file adds no characters, which just sets the stream's fail bit; the
        // result is an empty string.
        text << std::ifstream(cache).rdbuf();
        return text.str();
    }

    std::filesystem::path dir;
    std::string cache;
};

bool samePixels(const SDL_Surface* a, const SDL_Surface* b) {
    // Equal sizes and formats keep the comparison below inside both surfaces. It goes row by row
    // because the two pitches may differ, and takes four bytes a pixel, so it suits 32-bit
    // surfaces alone.
    if (a->w != b->w || a->h != b->h || a->format->format != b->format->format) return false;
    for (int y = 0; y < a->h; ++y)
        if (std::memcmp(static_cast<const char*>(a->pixels) + y * a->pitch,
                        static_cast<const char*>(b->pixels) + y * b->pitch, std::size_t(a->w) * 4) != 0)
            return false;
    return true;
}

TEST_F(FontsTest, ALineRasterisedAheadIsTheSamePictureAsOneRasterisedInPlaceAndIsTakenOnce) {
    struct Case {
        const char* family;
        const char* text;
        int px;
    };
    const Case cases[] = {{"", "エレベーター", 64},
                          {fonts::kLatinFamily, "Press a button and ride!", 36},
                          {fonts::kDefaultFamily, "B2  B1  1  2  R", 30}};
    fonts::prepareAhead();
    fonts::rasteriseAhead("elsewhere", "No Such Family 42", 30); // not looked up ahead
    // Every line is asked for before the loop below opens a face, because a face already open
    // makes the request do nothing, as the end of the test shows. The first and last cases share
    // the default font, so asking inside the loop would fail at the last.
    for (const Case& c : cases)
        fonts::rasteriseAhead(c.text, c.family, c.px);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        SurfacePtr ahead(fonts::takeRasterised(c.text, c.family, c.px));
        ASSERT_TRUE(ahead);
        TTF_Font* font = fonts::get(c.family, c.px);
        ASSERT_TRUE(font);
        SurfacePtr inPlace(TTF_RenderUTF8_Blended(font, c.text, SDL_Color{255, 255, 255, 255}));
        ASSERT_TRUE(inPlace);
        EXPECT_TRUE(samePixels(ahead.get(), inPlace.get()));
        // The first take handed the surface over to its caller, so a second finds nothing.
        EXPECT_EQ(fonts::takeRasterised(c.text, c.family, c.px), nullptr);
    }
    EXPECT_EQ(fonts::takeRasterised("never asked for", "", 30), nullptr);
    EXPECT_EQ(fonts::takeRasterised("elsewhere", "No Such Family 42", 30), nullptr);
    // Once the face is open, a line is drawn in place.
    fonts::rasteriseAhead("open already", fonts::kLatinFamily, 24);
    EXPECT_EQ(fonts::takeRasterised("open already", fonts::kLatinFamily, 24), nullptr);
}

// A face is set to each size as it is asked for; what it draws must not depend on
// the sizes drawn before.
TEST_F(FontsTest, OneFaceAFileDrawsEverySizeAsAFaceOpenedAtThatSize) {
    const auto draw = [](const char* family, int px) {
        TTF_Font* font = fonts::get(family, px);
        EXPECT_TRUE(font) << family << " " << px;
        return SurfacePtr(font ? TTF_RenderUTF8_Blended(font, "ON OFF", SDL_Color{255, 255, 255, 255})
                               : nullptr);
    };
    const SurfacePtr small = draw(fonts::kLatinFamily, 22);
    const SurfacePtr large = draw(fonts::kLatinFamily, 44);
    draw(fonts::kDefaultFamily, 30);
    // Three draws but two files: both Latin sizes share one face.
    EXPECT_EQ(fonts::openCount(), 2u);
    // samePixels reads through both pointers, so a failed draw has to stop the test here.
    ASSERT_TRUE(small && large);
    // Twice the size should be about twice as high; a small picture 26 high asks for more than 39.
    // Without this, a face stuck at one size would pass the comparisons below.
    EXPECT_GT(large->h, small->h * 3 / 2);
    EXPECT_TRUE(samePixels(draw(fonts::kLatinFamily, 22).get(), small.get()));
    EXPECT_TRUE(samePixels(draw(fonts::kLatinFamily, 44).get(), large.get()));
    EXPECT_EQ(fonts::openCount(), 2u);
}

TEST_F(FontsTest, FilesFoundOnAnEarlierRunAreUsedWhileTheyStayAsTheyWere) {
    const std::string japanese = looked(fonts::kDefaultFamily);
    // Were both families served by one file, the swapped entry below would prove nothing.
    ASSERT_NE(japanese, looked(fonts::kLatinFamily));
    // Naming the Japanese file for the Latin family shows whether the cache was read.
    writeCache(line(fonts::kDefaultFamily, japanese) + line(fonts::kLatinFamily, japanese));
    fonts::prepareAhead(cache);
    EXPECT_EQ(fonts::fileFor(fonts::kLatinFamily), japanese);
}

TEST_F(FontsTest, AChangedMissingOrDamagedCacheIsLookedUpAgainAndRewritten) {
    const std::string japanese = looked(fonts::kDefaultFamily), latin = looked(fonts::kLatinFamily);
    const std::string good = line(fonts::kDefaultFamily, japanese);
    struct Case {
        const char* what;
        std::string text;
    };
    // The default family's line is good wherever there is a cache, so the Latin entry alone is at
    // fault. In the first case it names the Japanese file one byte too large: if the stamp were
    // ignored, fileFor would answer with that file.
    const Case cases[] = {
        {"a file of another size", good + line(fonts::kLatinFamily, japanese, 1)},
        {"a file that is gone",
         good + fonts::kLatinFamily + "\t" + (dir / "gone.ttf").string() + "\t1\t1.0\n"},
        {"a damaged line", good + fonts::kLatinFamily + " " + japanese + "\n"},
        {"no cache", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fonts::forget();
        // The round before left a rewritten, valid cache here, which "no cache" would otherwise
        // read.
        std::filesystem::remove(cache);
        if (!c.text.empty()) writeCache(c.text);
        fonts::prepareAhead(cache);
        EXPECT_EQ(fonts::fileFor(fonts::kLatinFamily), latin);
        // The whole text is compared, so the rewrite must hold both families, the Latin one first,
        // and must be finished by the time fileFor returns.
        EXPECT_EQ(readCache(), line(fonts::kLatinFamily, latin) + good);
    }
}

int warnings(const LogCapture& log) {
    int n = 0;
    // Relies on the log levels being declared in rising order of severity.
    for (const auto& [level, msg] : log.lines)
        n += level >= engine::LogLevel::Warning;
    return n;
}

TEST_F(FontsTest, ACacheThatIsNoPlainFileIsLookedUpAfreshAtOnceWithALineAndNothingWrittenThroughALink) {
    const std::string japanese = looked(fonts::kDefaultFamily), latin = looked(fonts::kLatinFamily);
    const std::string good = line(fonts::kDefaultFamily, japanese) + line(fonts::kLatinFamily, latin);
    for (const auto& c : oddpaths::cases()) {
        SCOPED_TRACE(c.name);
        fonts::forget();
        // A case may leave more than the cache itself, such as the ".target" file read below, so
        // the directory is made anew.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        c.make(cache, engine::file::limitOf(engine::file::Kind::fontsCache), good);
        LogCapture log;
        const auto began = std::chrono::steady_clock::now();
        fonts::prepareAhead(cache);
        EXPECT_EQ(fonts::fileFor(fonts::kLatinFamily), latin);
        // The time covers the lookup and the wait for its answer; a read that blocked on the odd
        // path would run over it.
        EXPECT_LT(std::chrono::steady_clock::now() - began, std::chrono::seconds(1));
        EXPECT_EQ(warnings(log), c.readsAsGood ? 0 : 1);
        // Here the cache is reached through another name and its text is valid, so what lies at
        // the target must come out unchanged.
        if (c.readsAsGood) {
            std::stringstream target;
            target << std::ifstream(cache + ".target").rdbuf();
            EXPECT_EQ(target.str(), good);
        }
    }
}

TEST_F(FontsTest, TheCacheIsNeverWrittenThroughALinkAtItsTemporaryName) {
    const std::string victim = (dir / "victim").string();
    std::ofstream(victim) << "keep";
    ASSERT_EQ(::symlink(victim.c_str(), (cache + ".tmp").c_str()), 0);
    fonts::prepareAhead(cache);
    // Asking for a file waits for the lookup, so the cache has been written when it is read below.
    EXPECT_FALSE(fonts::fileFor(fonts::kLatinFamily).empty());
    std::stringstream kept;
    kept << std::ifstream(victim).rdbuf();
    EXPECT_EQ(kept.str(), "keep");
    // Leaving the victim alone is not enough: the cache must still have been written under its own
    // name.
    EXPECT_NE(readCache().find(fonts::kLatinFamily), std::string::npos);
}

// A cached file that opens as no font (damaged since, or anything at all by now)
// costs its entry, and the family is found afresh: the texts keep their letters.
TEST_F(FontsTest, ACachedFontThatDoesNotOpenIsForgottenAndTheFamilyLookedUpAgain) {
    const std::string japanese = looked(fonts::kDefaultFamily), latin = looked(fonts::kLatinFamily);
    const std::string font = (dir / "font.ttf").string();
    for (const auto& c : oddpaths::cases()) {
        if (c.readsAsGood) continue;
        SCOPED_TRACE(c.name);
        fonts::forget();
        std::filesystem::remove(font);
        std::filesystem::remove(font + ".target");
        c.make(font, engine::file::limitOf(engine::file::Kind::font), "");
        struct stat st {};
        // stat follows links, so a link to a regular file counts. A path that is missing or is no
        // regular file cannot get a believable stamp, and the cache then names the real Japanese
        // file instead.
        const bool stamped = ::stat(font.c_str(), &st) == 0 && S_ISREG(st.st_mode);
        writeCache((stamped ? line(fonts::kDefaultFamily, font) : line(fonts::kDefaultFamily, japanese)) +
                   line(fonts::kLatinFamily, latin));
        LogCapture log;
        const auto began = std::chrono::steady_clock::now();
        fonts::prepareAhead(cache);
        EXPECT_NE(fonts::get("", 30), nullptr);
        EXPECT_LT(std::chrono::steady_clock::now() - began, std::chrono::seconds(1));
        EXPECT_EQ(fonts::fileFor(""), japanese);
        EXPECT_EQ(readCache().find(font), std::string::npos);
    }
    // And a regular file that is no font at all, as it was when the cache was written.
    fonts::forget();
    // Whatever the last case left must go first, or the text could be written through it to
    // somewhere else.
    std::filesystem::remove(font);
    std::ofstream(font) << "not a font";
    // The stamp is taken after the ten bytes are written, so the entry matches its file and is
    // believed; the fault shows when the face is opened.
    writeCache(line(fonts::kDefaultFamily, font) + line(fonts::kLatinFamily, latin));
    LogCapture log;
    fonts::prepareAhead(cache);
    EXPECT_NE(fonts::get(fonts::kDefaultFamily, 30), nullptr);
    EXPECT_EQ(fonts::fileFor(fonts::kDefaultFamily), japanese);
    EXPECT_EQ(warnings(log), 1);
    EXPECT_EQ(readCache().find(font), std::string::npos);
}

} // namespace
