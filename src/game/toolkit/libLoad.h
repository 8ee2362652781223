#pragma once
// The toolkit's asset-bundle loader. A bundle is a zip archive in the streaming-
// assets folder (the assets' bundles/ folder), named by its path relative to that
// folder ("ui.zip", "extra/voices.zip"). The loader reads the file whole, opens it
// from memory and loads the files it lists, in the archive's own order (the order
// of its zip directory: the order the files were added in), as assets: pictures
// (.png) as sprites, clips (.ogg, .wav) as audio clips, texts (.txt, .json) as text
// assets (see engine/app/Asset.h); other files are skipped with a log line. An
// asset's name is its file's base name without folders and extension; of two files
// with the same name, the one listed first is kept.
//
// The assets of a bundle loaded through loadAssets stay in memory by name for the
// rest of the run, so later requests never read the file again. The archive itself
// is let go as soon as its files are loaded: every asset owns its own data.
// Faults are logged, never fatal: a path that leaves the bundles folder (absolute,
// or with a ".." step) is refused; a missing or damaged bundle keeps nothing (a
// later call tries again); a file that cannot be loaded is skipped.
// Main thread only.
#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/app/Asset.h"

class libLoad {
public:
    using Asset = engine::Asset;

    /// What getObject answers: the asset as a T, null when the asset is of another
    /// kind; or, when the bundle holds no asset of that name, an error that says so.
    template <class T> struct Found {
        engine::AssetPtr<T> value;
        std::string error;
        bool ok() const { return error.empty(); }
    };

    /// Nothing to prepare: the loader starts empty.
    static void init();
    /// Loads bundle ld and keeps its assets, unless they are kept already.
    static void loadAssets(const std::string& ld);
    /// Every asset of bundle ld (loaded and kept first if need be), in the bundle's order.
    static std::vector<Asset> getObjects(const std::string& ld);
    /// The asset named fname of bundle ld (loaded and kept first if need be), as a T:
    /// engine::ui::Sprite, engine::audio::AudioClip or engine::TextAsset.
    template <class T> static Found<T> getObject(const std::string& ld, const std::string& fname) {
        Found<T> found;
        if (const Asset* asset = lookup(ld, fname, found.error)) found.value = engine::assetAs<T>(*asset);
        return found;
    }
    /// Every asset of bundle ld, loaded afresh and not kept.
    static std::vector<Asset> getObjectsOneShot(const std::string& ld);
    /// The first asset of bundle ld that loads, without loading the rest; none when
    /// no file of it loads.
    static std::optional<Asset> loadAsbOne(const std::string& ld);

private:
    struct AssetMap {
        std::vector<Asset> assets;                 // in the order they were added
        std::map<std::string, std::size_t> byName; // index into assets
    };
    static std::map<std::string, AssetMap>& _assetDictB();
    static std::optional<AssetMap> loadMap(const std::string& ld);
    /// The kept asset named fname, loading the bundle first; null, with `error` set
    /// and logged, when there is none of that name.
    static const Asset* lookup(const std::string& ld, const std::string& fname, std::string& error);
};
