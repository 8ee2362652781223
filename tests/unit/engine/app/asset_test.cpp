// Assets made from a bundle's files: the kind from the extension, the name from
// the base name, and none (with a reason) for files that hold no asset.
#include <gtest/gtest.h>

#include "engine/app/Asset.h"
#include "unit/engine/app/ZipWriter.h"

using namespace engine;
using ziptest::bytesOf;

namespace {

// Folders go first, then the last extension alone: "voices/en/hello.world.ogg" becomes
// "hello.world.ogg" and then "hello.world". With no dot to cut at, "README" stays whole.
TEST(AssetTest, TheNameIsTheBaseNameWithoutFoldersAndExtension) {
    const struct {
        const char* path;
        const char* name;
    } cases[] = {
        {"star.png", "star"},
        {"ui/icons/star.png", "star"},
        {"voices/en/hello.world.ogg", "hello.world"},
        {"README", "README"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(assetNameOf(c.path), c.name) << c.path;
}

TEST(AssetTest, EachKindOfFileBecomesItsKindOfAsset) {
    std::string why;
    // The capitals are deliberate input: the extension has to match in either case, while the name
    // keeps its own spelling, "Star".
    auto picture = makeAsset("pics/Star.PNG", ziptest::png(6, 4), "b.zip", why);
    ASSERT_TRUE(picture) << why;
    auto sprite = assetAs<ui::Sprite>(*picture);
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->name, "Star");
    EXPECT_EQ(sprite->size(), (Vec2{6, 4}));
    EXPECT_EQ(sprite->texture->width(), 6);
    // Asking for the wrong kind gives an empty result, so a caller can try one kind after another.
    EXPECT_FALSE(assetAs<TextAsset>(*picture));
    EXPECT_FALSE(assetAs<audio::AudioClip>(*picture));

    auto clip = makeAsset("sfx/beep.wav", ziptest::wav(), "b.zip", why);
    ASSERT_TRUE(clip) << why;
    ASSERT_TRUE(assetAs<audio::AudioClip>(*clip));
    EXPECT_EQ(assetName(*clip), "beep");

    for (const char* path : {"notes/hello.txt", "data/table.json"}) {
        auto text = makeAsset(path, bytesOf("{\"a\": 1}"), "b.zip", why);
        ASSERT_TRUE(text) << path << ": " << why;
        ASSERT_TRUE(assetAs<TextAsset>(*text));
        // JSON arrives as plain text, character for character; nothing is parsed on loading.
        EXPECT_EQ(assetAs<TextAsset>(*text)->text, "{\"a\": 1}");
        EXPECT_FALSE(assetAs<ui::Sprite>(*text));
    }
}

// An extension the loader knows is not enough: the two .png cases fail on their contents, one
// undecodable and one with no bytes.
TEST(AssetTest, FilesThatHoldNoAssetGiveNoneAndSayWhy) {
    const struct {
        const char* path;
        ziptest::Bytes bytes;
    } cases[] = {
        {"notes.md", bytesOf("# a kind the loader does not know")},
        {"broken.png", bytesOf("not a picture at all")},
        {"empty.png", {}},
    };
    for (const auto& c : cases) {
        // A new string for each case, so a reason left by the one before cannot pass for this
        // one's.
        std::string why;
        EXPECT_FALSE(makeAsset(c.path, c.bytes, "b.zip", why)) << c.path;
        EXPECT_FALSE(why.empty()) << c.path;
    }
}

} // namespace
