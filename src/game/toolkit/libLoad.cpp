/*
 * Turns bundle files into assets and serves them either from a cache shared by the whole class or
 * straight to the caller. Each load passes through openBundle, which checks the path, reads the
 * bytes and opens the archive, and then loadFile, which decodes one entry. loadMap gathers the
 * results with a name index; loadAssets stores that map, and getObjects and lookup call loadAssets
 * before they search the cache. getObjectsOneShot and loadAsbOne bypass the cache, so they read
 * the bundle again at each call.
 */
#include "game/toolkit/libLoad.h"

#include <memory>
#include <utility>

#include "engine/app/Bundle.h"
#include "engine/app/Paths.h"
#include "engine/core/Log.h"
#include "game/toolkit/libGame.h"

using Asset = libLoad::Asset;

namespace {

// A bundle path that would reach outside the bundles folder: absolute, or with a ".." step.
bool leavesFolder(const std::string& ld) {
    // An empty path is refused too, as it would name the folder itself.
    if (ld.empty() || ld.front() == '/') return true;
    std::size_t from = 0;
    for (;;) {
        const std::size_t to = ld.find('/', from);
        // Compares whole path steps, not substrings: "a/../b" is refused at its second step, while
        // "a..b/c" passes. With no further slash the compare runs to the end of the string, which
        // covers a closing "..".
        if (ld.compare(from, to == std::string::npos ? std::string::npos : to - from, "..") == 0) return true;
        if (to == std::string::npos) return false;
        from = to + 1;
    }
}

// "{0} dict[{1}][{2}]" and its kin, filled with the file's path, the bundle and the asset's name.
std::string fill(std::string format, const std::string& path, const std::string& ld,
                 const std::string& name) {
    const std::string* args[] = {&path, &ld, &name};
    for (int i = 0; i < 3; ++i) {
        const std::string mark = std::string("{").append(std::to_string(i)).append("}");
        // Replaces the first occurrence of each mark: "{0} dict[{1}][{2}]" with "a/x.png",
        // "ui.zip" and "x" gives "a/x.png dict[ui.zip][x]".
        if (auto at = format.find(mark); at != std::string::npos) format.replace(at, mark.size(), *args[i]);
    }
    return format;
}

// Reads bundle ld whole and opens it; null (logged) when the path is refused or
// the file is missing or damaged.
std::unique_ptr<engine::Bundle> openBundle(const std::string& ld) {
    if (leavesFolder(ld)) {
        engine::log::error("libLoad: refusing the bundle path \"" + ld +
                           "\": bundles are named inside the bundles folder; nothing loaded");
        return nullptr;
    }
    const std::string path = engine::paths::streamingAssets() + "/" + ld;
    std::string why;
    auto bytes = engine::Bundle::readWhole(path, why);
    if (!bytes) {
        engine::log::error("libLoad: cannot read the bundle " + path + ": " + why + "; nothing loaded");
        return nullptr;
    }
    // The size has to be logged before the bytes are moved into the bundle on the next step.
    libGame::log("asb data " + ld + "," + std::to_string(bytes->size()));
    auto bundle = engine::Bundle::open(std::move(*bytes), why);
    if (!bundle)
        engine::log::error("libLoad: the bundle " + path + " is damaged: " + why + "; nothing loaded");
    return bundle;
}

// One listed file as an asset; none (logged) when it holds none.
std::optional<Asset> loadFile(const engine::Bundle& bundle, const std::string& path, const std::string& ld) {
    std::string why;
    std::optional<Asset> asset;
    // Reading and decoding share one reason string, so the warning below serves a failure of
    // either step.
    if (auto bytes = bundle.read(path, why)) asset = engine::makeAsset(path, std::move(*bytes), ld, why);
    if (!asset) engine::log::warning("libLoad: " + path + " in the bundle " + ld + " skipped: " + why);
    return asset;
}

} // namespace

// A function-local static, built on first use, so it exists whenever a caller first asks for it.
std::map<std::string, libLoad::AssetMap>& libLoad::_assetDictB() {
    static std::map<std::string, AssetMap> dict;
    return dict;
}

void libLoad::init() {}

std::optional<libLoad::AssetMap> libLoad::loadMap(const std::string& ld) {
    const auto bundle = openBundle(ld);
    // nullopt means the bundle did not open. One that opens but yields no assets returns an empty
    // map instead, which loadAssets keeps, so it is not read again.
    if (!bundle) return std::nullopt;
    AssetMap map;
    for (const std::string& path : bundle->entries()) {
        const std::string name = engine::assetNameOf(path);
        // The first file of a name wins, so a later one is not even decoded.
        if (map.byName.count(name)) {
            libGame::log("libLoad: " + path + " in the bundle " + ld + " skipped: " + name + " is taken");
            continue;
        }
        auto asset = loadFile(*bundle, path, ld);
        // The name is claimed only after a successful load, so when "a/x.png" fails, a later
        // "b/x.png" can still become "x".
        if (!asset) continue;
        libGame::log(fill("{0} dict[{1}][{2}]", path, ld, name));
        // The index is taken before the push, when size() is the position the new asset will get.
        map.byName[name] = map.assets.size();
        map.assets.push_back(std::move(*asset));
    }
    return map;
}

void libLoad::loadAssets(const std::string& ld) {
    auto& dict = _assetDictB();
    if (dict.count(ld)) return;
    if (auto map = loadMap(ld)) dict.emplace(ld, std::move(*map));
}

std::vector<Asset> libLoad::getObjects(const std::string& ld) {
    loadAssets(ld);
    auto it = _assetDictB().find(ld);
    // Returns a copy of the list, so changes a caller makes to it do not reach the cached one.
    return it == _assetDictB().end() ? std::vector<Asset>{} : it->second.assets;
}

const Asset* libLoad::lookup(const std::string& ld, const std::string& fname, std::string& error) {
    loadAssets(ld);
    auto bundle = _assetDictB().find(ld);
    if (bundle == _assetDictB().end()) {
        error = "the bundle " + ld + " could not be loaded";
    } else if (auto it = bundle->second.byName.find(fname); it != bundle->second.byName.end()) {
        // The pointer leads into the cache. It stays valid because entries are never erased or
        // replaced and their asset lists do not grow once stored.
        return &bundle->second.assets[it->second];
    } else {
        error = "the bundle " + ld + " holds no asset named " + fname;
    }
    engine::log::error("libLoad: " + error + "; none given");
    return nullptr;
}

std::vector<Asset> libLoad::getObjectsOneShot(const std::string& ld) {
    auto map = loadMap(ld);
    return map ? std::move(map->assets) : std::vector<Asset>{};
}

std::optional<Asset> libLoad::loadAsbOne(const std::string& ld) {
    const auto bundle = openBundle(ld);
    if (!bundle) return std::nullopt;
    for (const std::string& path : bundle->entries()) {
        // Files that fail are logged by loadFile and passed over; the first success ends the loop.
        if (auto asset = loadFile(*bundle, path, ld)) {
            libGame::log(fill("{0} obj[{1}][{2}]", path, ld, engine::assetName(*asset)));
            return asset;
        }
    }
    return std::nullopt;
}
