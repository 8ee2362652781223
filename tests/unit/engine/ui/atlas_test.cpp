/*
 * Checks how a JSON index and the PNG pages it names turn into sprites, and what is lost and
 * logged when either is bad. A test writes an index into the fixture's folder, loads it, then
 * looks at the sprites found and at the error lines a log listener has gathered. A fault should
 * cost only what depends on it and be told in one line. The last tests build PNG bytes by hand, so
 * a header can claim any size.
 */
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/FileRead.h"
#include "engine/core/Log.h"
#include "engine/ui/Atlas.h"
#include "engine/ui/PngDecode.h"
#include "unit/engine/core/OddPaths.h"

namespace engine::ui::test {
namespace {
namespace fs = std::filesystem;

// A temp folder with a 4 x 4 page and an index the test writes.
class AtlasTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("atlas_test_" + std::to_string(::getpid()));
        fs::create_directories(dir_);
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 0, 0, 255));
        ASSERT_EQ(IMG_SavePNG(s, (dir_ / "page0.png").c_str()), 0);
        SDL_FreeSurface(s);
        // The lambda holds this fixture's address, so TearDown has to remove it by its token
        // before the fixture is destroyed. Lines of other levels are ignored.
        token_ = log::addListener([this](LogLevel level, const std::string& msg) {
            if (level == LogLevel::Error) errors_.push_back(msg);
        });
    }
    void TearDown() override {
        log::removeListener(token_);
        fs::remove_all(dir_);
    }
    // The temporary stream closes at the end of the statement, so the text is written out before a
    // load that follows. Opening it again replaces the older index.
    void writeIndex(const std::string& text) { std::ofstream(dir_ / "parts.json") << text; }
    std::shared_ptr<Atlas> load() { return Atlas::load(dir_.string(), "parts"); }

    fs::path dir_;
    int token_ = 0;
    std::vector<std::string> errors_;
};

TEST_F(AtlasTest, ReadsSpritesWithScaleAndPivot) {
    // Sprite b ends at 1.5 + 2 = 3.5 across and 2 + 2 = 4 down: fractions are allowed, and so is
    // touching the page's edge.
    writeIndex(R"({"scale":2,"pages":["page0.png"],"sprites":{
        "a":{"page":0,"rect":[0,0,4,2],"pivot":[0,1]},
        "b":{"page":0,"rect":[1.5,2,2,2]}}})");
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
    // Two sprites point at the missing page, yet one line is logged: the loss is told per page,
    // not per sprite.
    ASSERT_EQ(errors_.size(), 1u);
    EXPECT_NE(errors_[0].find("gone.png"), std::string::npos);
}

TEST_F(AtlasTest, DamagedEntriesAreLeftOutWithOneLine) {
    // Only ok survives. The others reach 2 + 4 = 6 on a page 4 wide, ask for page 7 where only
    // page 0 exists, have no rect, or give it as text.
    writeIndex(R"({"scale":2,"pages":["page0.png"],"sprites":{
        "ok":{"page":0,"rect":[0,0,4,4]},
        "outside":{"page":0,"rect":[2,2,4,4]},
        "nopage":{"page":7,"rect":[0,0,1,1]},
        "norect":{"page":0},
        "text":{"page":0,"rect":"0,0,1,1"}}})");
    auto atlas = load();
    EXPECT_EQ(atlas->size(), 1u);
    ASSERT_EQ(errors_.size(), 1u);
    EXPECT_NE(errors_[0].find("4 sprite entries"), std::string::npos) << errors_[0];
}

TEST_F(AtlasTest, MissingOrBrokenIndexGivesAnEmptyAtlas) {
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
        // The index of the round before has to go first, or the empty case would find that one
        // instead of none.
        fs::remove(dir_ / "parts.json");
        if (!text.empty()) writeIndex(text);
        errors_.clear();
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
    // 1e39 and 1e300 fit a double, but a float ends near 3.4e38. The bad scale and pivot fall back
    // without a line of their own; only huge counts as a lost entry.
    writeIndex(R"({"scale":1e39,"pages":["page0.png"],"sprites":{
        "ok":{"page":0,"rect":[0,0,4,4],"pivot":[1e300,0]},
        "huge":{"page":0,"rect":[0,0,1e39,4]}}})");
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
    writeIndex(R"({"scale":2,"pages":["page0.png"],"sprites":{"ok":{"page":0,"rect":[0,0,4,4]},)"
               R"("deep":)" +
               deep + R"(,"deepRect":{"page":0,"rect":)" + deep + "}}}");
    auto atlas = load();
    EXPECT_EQ(atlas->size(), 1u);
    EXPECT_TRUE(atlas->find("ok"));
    ASSERT_EQ(errors_.size(), 1u);
    EXPECT_NE(errors_[0].find("2 sprite entries"), std::string::npos) << errors_[0];
}

std::string contents(const fs::path& p) {
    std::stringstream s;
    s << std::ifstream(p, std::ios::binary).rdbuf();
    return s.str();
}

// Names page.png, not the fixture's page0.png, so a test can put anything there and still copy a
// good page from the other.
const char* kOnePage = R"({"scale":2,"pages":["page.png"],"sprites":{"a":{"page":0,"rect":[0,0,4,4]}}})";

// Whatever odd thing stands where an index or a page should be, the load ends at
// once with one line, and the atlas (or the page's sprites) is missing.
TEST_F(AtlasTest, AnIndexOrAPageThatIsNoPlainFileIsMissingAtOnceWithOneLine) {
    const std::string page = contents(dir_ / "page0.png");
    struct Reader {
        const char* what;
        const char* file;
        file::Kind kind;
    };
    for (const Reader r : {Reader{"index", "parts.json", file::Kind::atlasIndex},
                           Reader{"page", "page.png", file::Kind::atlasPage}}) {
        const bool index = std::string(r.what) == "index";
        for (const auto& c : oddpaths::cases()) {
            SCOPED_TRACE(std::string(r.what) + ": " + c.name);
            fs::remove_all(dir_ / r.file);
            fs::remove_all(dir_ / (std::string(r.file) + ".target"));
            fs::remove_all(dir_ / "page.png");
            // The file that is not being tested is written whole, so an error can only come from
            // the odd one.
            if (index) std::ofstream(dir_ / "page.png", std::ios::binary) << page;
            if (!index) writeIndex(kOnePage);
            c.make((dir_ / r.file).string(), file::limitOf(r.kind), index ? kOnePage : page);
            errors_.clear();
            const auto began = std::chrono::steady_clock::now();
            auto atlas = load();
            const auto sprite = atlas->find("a");
            // Finding the sprite does not prove that the pixels can be read, since a page can be
            // taken on its header alone. Asking for the surface does, and it counts towards the
            // time.
            const bool drawn = sprite && sprite->texture->surface();
            EXPECT_LT(std::chrono::steady_clock::now() - began, std::chrono::seconds(1));
            EXPECT_EQ(drawn, c.readsAsGood);
            EXPECT_EQ(errors_.size(), c.readsAsGood ? 0u : 1u);
        }
    }
}

// CRC-32, the checksum of PNG chunks, one bit at a time with the lowest first; it starts from all
// ones and is inverted at the end.
std::uint32_t crc32(const std::string& bytes) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char b : bytes) {
        crc ^= b;
        for (int k = 0; k < 8; ++k)
            crc = crc & 1 ? (crc >> 1) ^ 0xEDB88320u : crc >> 1;
    }
    return ~crc;
}

// Highest byte first, as PNG stores numbers: 16385 is 0x4001 and becomes 00 00 40 01. The string
// keeps its zero bytes.
std::string be32(std::uint32_t v) { return {char(v >> 24), char(v >> 16), char(v >> 8), char(v)}; }

// The stored length leaves out the four letters of the type, while the checksum takes them in:
// IHDR comes as 17 bytes and is stored as 13, IDAT alone as 0. An argument shorter than the type
// would make the subtraction wrap.
std::string chunk(const std::string& typeAndData) {
    return be32(std::uint32_t(typeAndData.size() - 4)) + typeAndData + be32(crc32(typeAndData));
}

// A PNG whose header, with true checksums, declares `w` x `h` RGBA pixels; an empty
// IDAT follows (where a decoder learns the header), then nothing.
std::string pngDeclaring(std::uint32_t w, std::uint32_t h) {
    return std::string("\x89PNG\r\n\x1a\n", 8) +
           chunk("IHDR" + be32(w) + be32(h) + std::string("\x08\x06\x00\x00\x00", 5)) + chunk("IDAT");
}

// 24000 x 24000 pixels are over 2 GB: SDL's blit of such a page crashed. The header
// check and the decoder ask one rule, so such a page is refused by both.
TEST_F(AtlasTest, APageWhoseHeaderDeclaresTooManyPixelsIsNeverDecoded) {
    struct Case {
        std::uint32_t w, h;
        bool taken;
    };
    // Side and area are both limited: 16385 x 2 is tiny but one too wide, and 16384 x 16384 has
    // allowed sides but 268 million pixels. The 67 million of 16384 x 4096 pass.
    for (const Case c : {Case{24000, 24000, false}, Case{16384, 16384, false}, Case{16385, 2, false},
                         Case{16384, 4096, true}}) {
        const std::string name = std::to_string(c.w) + "x" + std::to_string(c.h);
        SCOPED_TRACE(name);
        const std::string bytes = pngDeclaring(c.w, c.h);
        std::ofstream(dir_ / "page.png", std::ios::binary) << bytes;
        writeIndex(kOnePage);
        errors_.clear();
        auto atlas = load();
        EXPECT_EQ(bool(atlas->find("a")), c.taken);
        EXPECT_EQ(errors_.size(), c.taken ? 0u : 1u);
        if (!c.taken) {
            EXPECT_NE(errors_[0].find(std::to_string(c.w) + " x "), std::string::npos) << errors_[0];
        }
        SurfacePtr out;
        std::string why;
        // The decoder turns down all four, since none has pixel data; its reason tells them apart,
        // naming pixels only where the size was refused.
        EXPECT_EQ(decodePngBytes(bytes.data(), bytes.size(), out, &why), PngDecodeResult::NotTaken);
        EXPECT_EQ(why.find("pixels") != std::string::npos, !c.taken) << why;
    }
}

} // namespace
} // namespace engine::ui::test
