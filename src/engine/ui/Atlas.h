#pragma once
// Sprites by name, from an atlas index (JSON: scale, pages, name -> page, rect,
// pivot) and its PNG pages. A missing or damaged index logs and yields an empty atlas.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/ui/Sprite.h"

namespace engine::ui {

class Atlas {
public:
    /// Loads `<dir>/<name>.json`; the pages' pixels are decoded when first drawn (or
    /// ahead of that by decodeAhead()).
    static std::shared_ptr<Atlas> load(const std::string& dir, const std::string& name);
    /// Starts reading and parsing `<dir>/<name>.json` on a thread of its own; its load()
    /// then finds it parsed, and does the rest (and the logging) as ever. Without threads: nothing.
    static void readAhead(const std::string& dir, const std::string& name);
    /// A page's texture from the file name the index gives it; null, with `why` set,
    /// when it cannot be had.
    using PageLoader = std::function<std::shared_ptr<Texture>(const std::string& file, std::string& why)>;
    /// The atlas an index's text describes, as load() reads it; `where` names the index
    /// in log lines.
    static std::shared_ptr<Atlas> fromIndex(const std::string& text, const std::string& where,
                                            const PageLoader& loadPage);
    /// Queues the decode of every page on the background worker.
    void decodeAhead() const;

    /// The sprite of that name, or null.
    SpritePtr find(const std::string& name) const;
    std::size_t size() const { return sprites_.size(); }
    const std::map<std::string, SpritePtr>& sprites() const { return sprites_; }

private:
    static std::shared_ptr<Atlas> fromParsed(nlohmann::json& index, const std::string& where,
                                             const PageLoader& loadPage);

    std::map<std::string, SpritePtr> sprites_;
    std::vector<std::shared_ptr<Texture>> pages_;
};

} // namespace engine::ui
