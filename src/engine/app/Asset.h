#pragma once
// The assets a bundle holds, each made from one file's bytes by the file's
// extension (any case): pictures (.png) become sprites over the whole picture
// (pivot in the centre, one pixel a canvas unit; the picture itself is the
// sprite's texture), clips (.ogg, .wav) audio clips, texts (.txt, .json) text
// assets. An asset's name is its file's base name without folders and extension:
// "ui/icons/star.png" is "star". Main thread only: clips decode here while the
// audio device is open.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/ui/Sprite.h"

namespace engine {

struct TextAsset {
    std::string name;
    std::string text; // the file's bytes as they are
};
using TextAssetPtr = std::shared_ptr<const TextAsset>;

using Asset = std::variant<ui::SpritePtr, audio::ClipPtr, TextAssetPtr>;

/// How an asset of kind T (ui::Sprite, audio::AudioClip or TextAsset) is held.
template <class T>
using AssetPtr =
    std::conditional_t<std::is_same_v<T, audio::AudioClip>, audio::ClipPtr, std::shared_ptr<const T>>;

/// The asset as a T; null when it is of another kind.
template <class T> AssetPtr<T> assetAs(const Asset& asset) {
    const auto* held = std::get_if<AssetPtr<T>>(&asset);
    return held ? *held : nullptr;
}

/// The asset's name.
const std::string& assetName(const Asset& asset);
/// The name of the asset made from the file at `path` inside a bundle.
std::string assetNameOf(const std::string& path);
/// The asset made from the bytes of the file at `path` inside the bundle `origin`
/// (named in log lines); none, with `why` set, for a file that holds no kind of
/// asset or whose bytes cannot be decoded.
std::optional<Asset> makeAsset(const std::string& path, std::vector<std::uint8_t> bytes,
                               const std::string& origin, std::string& why);

} // namespace engine
