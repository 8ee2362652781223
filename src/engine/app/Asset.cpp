/*
 * Turns one bundle file's bytes into an asset by looking up the path's lower-cased extension in a
 * table of maker functions. The chosen maker takes over the name and bytes and returns a filled
 * variant, or nothing with the reason in `why`. No maker wraps a null pointer, which the name
 * lookup relies on, as it dereferences whatever is held.
 */
#include "engine/app/Asset.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <functional>

namespace engine {
namespace {

using Maker = std::function<std::optional<Asset>(std::string name, std::vector<std::uint8_t> bytes,
                                                 const std::string& where, std::string& why)>;

std::optional<Asset> picture(std::string name, std::vector<std::uint8_t> bytes, const std::string&,
                             std::string& why) {
    auto texture = ui::Texture::fromMemory(bytes.data(), bytes.size(), why);
    if (!texture) return std::nullopt;
    auto sprite = std::make_shared<ui::Sprite>();
    sprite->name = std::move(name);
    // The size must be read before the texture is moved into the sprite below; a 64 by 32 picture
    // gives {0, 0, 64, 32}.
    sprite->rect = {0, 0, float(texture->width()), float(texture->height())};
    sprite->texture = std::move(texture);
    return Asset(ui::SpritePtr(std::move(sprite)));
}

std::optional<Asset> clip(std::string name, std::vector<std::uint8_t> bytes, const std::string& where,
                          std::string& why) {
    auto made = audio::AudioClip::fromMemory(std::move(name), std::move(bytes), where);
    if (!made) {
        why = "cannot be decoded as a clip";
        return std::nullopt;
    }
    return Asset(std::move(made));
}

std::optional<Asset> text(std::string name, std::vector<std::uint8_t> bytes, const std::string&,
                          std::string&) {
    // Nothing is decoded, so this maker cannot refuse its input: an empty file gives an empty
    // text.
    return Asset(TextAssetPtr(std::make_shared<const TextAsset>(
        TextAsset{std::move(name), std::string(bytes.begin(), bytes.end())})));
}

struct Kind {
    const char* extension;
    Maker make;
};
// Extensions stand here in lower case with their dot, as the lookup compares them exactly.
const Kind kKinds[] = {
    {".png", picture}, {".ogg", clip}, {".wav", clip}, {".txt", text}, {".json", text},
};

std::string lowerExtension(const std::string& path) {
    std::string ext = std::filesystem::path(path).extension().string();
    // Taking unsigned char matters: tolower is undefined for negative values other than EOF.
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext;
}

} // namespace

namespace {
// Needs an overload for each alternative of Asset, or std::visit does not compile.
struct NameOf {
    const std::string& operator()(const ui::SpritePtr& s) const { return s->name; }
    const std::string& operator()(const audio::ClipPtr& c) const { return c->name(); }
    const std::string& operator()(const TextAssetPtr& t) const { return t->name; }
};
} // namespace

const std::string& assetName(const Asset& asset) { return std::visit(NameOf{}, asset); }

// Only the last extension goes: "ui/star.big.png" gives "star.big".
std::string assetNameOf(const std::string& path) { return std::filesystem::path(path).stem().string(); }

std::optional<Asset> makeAsset(const std::string& path, std::vector<std::uint8_t> bytes,
                               const std::string& origin, std::string& why) {
    const std::string ext = lowerExtension(path);
    for (const Kind& k : kKinds)
        if (ext == k.extension) return k.make(assetNameOf(path), std::move(bytes), origin + ":" + path, why);
    why = "not a kind of asset (.png, .ogg, .wav, .txt, .json)";
    return std::nullopt;
}

} // namespace engine
