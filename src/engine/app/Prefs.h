#pragma once
// The preference store: typed keys in memory, saved as one file in the user data
// folder. A save writes a temporary file, flushes it to disk and renames it over the
// old one, so a crash leaves either the old or the new store; the file it replaces
// stays as the backup prefs.json.bak. Saves into one folder, from this program or
// another copy of it, take turns (PrefsFile.h). A damaged entry costs only its own key
// (PrefsFormat.h); a file that cannot be read at all, or is larger than a store can
// be, is kept aside under a new name unread. Either way the keys that could not be
// read come from the backup, each step is logged, a copy of the damaged file is kept
// aside and the store is written back.
#include <map>
#include <string>
#include <variant>
#include <vector>

namespace engine {

class Prefs {
public:
    static Prefs& get();

    /// Loads `<folder>/prefs.json` (an absent file is an empty store); only a regular
    /// file is read.
    void open(const std::string& folder);
    /// Starts reading `<folder>/prefs.json` on a thread of its own, so that the open()
    /// of that folder finds it read (a store of 2000 keys takes about a millisecond to parse);
    /// what open() does with it is the same. Without threads: nothing.
    void readAhead(const std::string& folder);
    const std::string& filePath() const { return path_; }
    /// Replaces the keys in memory with those of a store file's text, as open() reads
    /// it, without touching the disk. False, with the store empty and `why` set, for
    /// text that is no store at all; otherwise each entry that did not read is named
    /// in `damage` and its key left out.
    bool readText(const std::string& text, std::vector<std::string>& damage, std::string& why);
    /// The file text that save() writes.
    std::string text() const;

    bool hasKey(const std::string& key) const;
    int getInt(const std::string& key, int def = 0) const;
    float getFloat(const std::string& key, float def = 0) const;
    std::string getString(const std::string& key, const std::string& def = "") const;
    void setInt(const std::string& key, int v);
    void setFloat(const std::string& key, float v);
    void setString(const std::string& key, const std::string& v);
    void deleteKey(const std::string& key);
    void deleteAll();
    /// Forgets the keys and the file, as before the first open(); the disk is not touched.
    void close();
    std::size_t keyCount() const { return values_.size(); }

    /// Writes the store to disk, unless the file already holds it; false (with a log
    /// line) when it could not, the store in memory kept as it is.
    bool save();
    /// Whether the last save() could not write the store (a full disk, a folder gone):
    /// what changed since the last good save is in memory only, until a save succeeds.
    bool saveFailed() const { return saveFailed_; }

private:
    using Value = std::variant<int, float, std::string>;
    std::map<std::string, Value> values_;
    std::string path_;
    bool saveFailed_ = false;
};

} // namespace engine
