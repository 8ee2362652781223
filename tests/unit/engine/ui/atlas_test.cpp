/*
 * Writes small index files beside a real PNG page, loads them and checks which sprites survive and
 * what was logged. A listener gathers the error lines of each test, so damage is judged twice: by
 * the entries that are missing and by how many lines it cost. The later tests compare an index
 * read ahead with a plain load, then feed in numbers too big for a float and values nested very
 * deeply.
 */
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/ui/Atlas.h"

namespace engine::ui::test {
namespace {
namespace fs = std::filesystem;

// A temp folder with a 4 x 4 page and an index the test writes.
class AtlasTest : public ::testing::Test {
protected:
    // The process id keeps test programs running side by side out of each other's folder. Tests
    // within one process share the name, one after the other, which is why TearDown removes the
    // whole folder.
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("atlas_test_" + std::to_string(::getpid()));
        fs::create_directories(dir_);
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 0, 0, 255));
        ASSERT_EQ(IMG_SavePNG(s, (dir_ / "page0.png").c_str()), 0);
        SDL_FreeSurface(s);
        token_ = log::addListener([this](LogLevel level, const std::string& msg) {
            if (level == LogLevel::Error) errors_.push_back(msg);
        });
    }
    void TearDown() override {
        // The listener captures this fixture, so it has to go before the fixture does; a later log
        // line would otherwise write into a destroyed vector.
        log::removeListener(token_);
        fs::remove_all(dir_);
    }
    // The stream is a temporary and closes at the end of the statement, so the text is on disk
    // before load() opens the file.
    void writeIndex(const std::string& text) { std::ofstream(dir_ / "parts.json") << text; }
    std::shared_ptr<Atlas> load() { return Atlas::load(dir_.string(), "parts"); }

    fs::path dir_;
    int token_ = 0;
    std::vector<std::string> errors_;
};

TEST_F(AtlasTest, ReadsSpritesWithScaleAndPivot) {
    writeIndex(R"({"scale":2,"pages":["page0.png"],"sprites":{
        "a":{"page":0,"rect":[0,0,4,2],"pivot":[0,1]},
        "b":{"page":0,"rect":[1.5,2,2,2]}}})");
    // Sprite "b" gives no pivot and a fractional x: the pivot becomes the centre, and 1.5 + 2 =
    // 3.5 still lies within the page of 4.
    auto atlas = load();
    ASSERT_EQ(atlas->size(), 2u);
    auto a = atlas->find("a");
    ASSERT_TRUE(a);
    EXPECT_EQ(a->name, "a");
    EXPECT_EQ(a->rect, (Rect{0, 0, 4, 2}));
    EXPECT_EQ(a->pivot, (Vec2{0, 1}));
    EXPECT_EQ(a->size(), (Vec2{2, 1})); // pages are drawn at twice the canvas scale
    EXPECT_EQ(a->texture->width(), 4);
    EXPECT_EQ(atlas->find("b")->pivot, (Vec2{0.5f, 0.5f}));
    EXPECT_EQ(atlas->find("b")->texture, a->texture); // one page, shared
    EXPECT_FALSE(atlas->find("zzz"));
    EXPECT_TRUE(errors_.empty());
}

TEST_F(AtlasTest, AMissingPageLosesOnlyItsSprites) {
    writeIndex(R"({"scale":2,"pages":["page0.png","gone.png"],"sprites":{
        "here":{"page":0,"rect":[0,0,4,4]},
        "lost1":{"page":1,"rect":[0,0,4,4]},
        "lost2":{"page":1,"rect":[0,0,4,4]}}})");
    auto atlas = load();
    EXPECT_TRUE(atlas->find("here"));
    EXPECT_FALSE(atlas->find("lost1"));
    // Two sprites name the missing page, yet one line is logged: the report is per page, not per
    // sprite.
    ASSERT_EQ(errors_.size(), 1u);
    EXPECT_NE(errors_[0].find("gone.png"), std::string::npos);
}

TEST_F(AtlasTest, DamagedEntriesAreLeftOutWithOneLine) {
    writeIndex(R"({"scale":2,"pages":["page0.png"],"sprites":{
        "ok":{"page":0,"rect":[0,0,4,4]},
        "outside":{"page":0,"rect":[2,2,4,4]},
        "nopage":{"page":7,"rect":[0,0,1,1]},
        "norect":{"page":0},
        "text":{"page":0,"rect":"0,0,1,1"}}})");
    // Each of the four bad entries fails differently: 2 + 4 = 6 runs past the page's 4 pixels,
    // page 7 is beyond the one page listed, one has no rect, and one has text for it. They are
    // counted together in a single line.
    auto atlas = load();
    EXPECT_EQ(atlas->size(), 1u);
    ASSERT_EQ(errors_.size(), 1u);
    EXPECT_NE(errors_[0].find("4 sprite entries"), std::string::npos) << errors_[0];
}

TEST_F(AtlasTest, MissingOrBrokenIndexGivesAnEmptyAtlas) {
    // The empty text still creates a file, so it stands for an index without content; the index
    // that does not exist is tried after the loop.
    for (const char* text : {"", "{not json", R"({"pages":3,"sprites":{}})", "[1,2]"}) {
        errors_.clear();
        writeIndex(text);
        EXPECT_EQ(load()->size(), 0u) << text;
        EXPECT_EQ(errors_.size(), 1u) << text;
    }
    errors_.clear();
    EXPECT_EQ(Atlas::load(dir_.string(), "absent")->size(), 0u);
    EXPECT_EQ(errors_.size(), 1u);
}

// Reading ahead moves only the reading and parsing to another thread.
TEST_F(AtlasTest, AnIndexReadAheadLoadsAsOneReadAtItsLoad) {
    const std::string cases[] = {
        R"({"scale":2,"pages":["page0.png"],"sprites":{"a":{"page":0,"rect":[0,0,4,2]},"b":{"page":7,"rect":[0,0,1,1]}}})",
        R"({"pages":["page0.png"],"sprites":)", // cut off
        "",                                     // no index at all
    };
    for (const std::string& text : cases) {
        SCOPED_TRACE(text);
        // Removes what the previous round wrote, since the empty case writes nothing and must find
        // no index.
        fs::remove(dir_ / "parts.json");
        if (!text.empty()) writeIndex(text);
        errors_.clear();
        // The plain load is the yardstick: after readAhead with the same folder and name, the load
        // must give as many sprites and the very same error lines, in the same order.
        const std::size_t plain = load()->size();
        const std::vector<std::string> plainErrors = errors_;
        errors_.clear();
        Atlas::readAhead(dir_.string(), "parts");
        EXPECT_EQ(load()->size(), plain);
        EXPECT_EQ(errors_, plainErrors);
    }
}

// Numbers beyond a float's range would make a sprite, or every sprite, infinite.
TEST_F(AtlasTest, NumbersBeyondAFloatAreRefusedLikeAnyOtherBadValue) {
    writeIndex(R"({"scale":1e39,"pages":["page0.png"],"sprites":{
        "ok":{"page":0,"rect":[0,0,4,4],"pivot":[1e300,0]},
        "huge":{"page":0,"rect":[0,0,1e39,4]}}})");
    // 1e39 fits a double but not a float, whose largest value is about 3.4e38. Scale and pivot
    // have a fallback and keep their sprite; a rect has none, so "huge" is dropped and is the one
    // entry counted.
    auto atlas = load();
    ASSERT_EQ(atlas->size(), 1u);
    auto ok = atlas->find("ok");
    EXPECT_EQ(ok->pixelsPerUnit, 1.0f) << "an unusable scale falls back to 1";
    EXPECT_EQ(ok->pivot, (Vec2{0.5f, 0.5f})) << "an unusable pivot falls back to the centre";
    ASSERT_EQ(errors_.size(), 1u);
    EXPECT_NE(errors_[0].find("1 sprite entries"), std::string::npos) << errors_[0];
}

// Every value of the index is read where it lies: a copy of a value nested this deep
// would recurse past the end of the stack.
TEST_F(AtlasTest, ADeeplyNestedValueCostsOnlyItsOwnEntry) {
    const std::size_t depth = 100000;
    const std::string deep = std::string(depth, '[') + std::string(depth, ']');
    // The nested value appears in two places: as a whole sprite entry, and as the rect of an
    // otherwise well-formed one. Both are lost and counted, while "ok" still loads.
    writeIndex(R"({"scale":2,"pages":["page0.png"],"sprites":{"ok":{"page":0,"rect":[0,0,4,4]},)"
               R"("deep":)" +
               deep + R"(,"deepRect":{"page":0,"rect":)" + deep + "}}}");
    auto atlas = load();
    EXPECT_EQ(atlas->size(), 1u);
    EXPECT_TRUE(atlas->find("ok"));
    ASSERT_EQ(errors_.size(), 1u);
    EXPECT_NE(errors_[0].find("2 sprite entries"), std::string::npos) << errors_[0];
}

} // namespace
} // namespace engine::ui::test
