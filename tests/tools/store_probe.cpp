// Reads a settings folder the way the toy does at start and prints what it found,
// for the crash-safety torture test:
//   store_probe DATA_DIR
// The preference store is opened through engine::Prefs, then the game's own load
// (the first-run check and the repair of slots) runs over it. Every warning or error
// either of them logs is printed as a `problem` line, as is any key of the layout
// that is missing or any key beyond it. Then every key of the layout, one a line and
// in a fixed order: `int KEY VALUE`, `float KEY VALUE`, `string KEY VALUE`.
// Loading may move a damaged file aside and write the store back, so run it on a
// copy of the folder. Exit code 0 when the folder held a whole, clean store or none.
#include <sys/stat.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/app/Prefs.h"
#include "engine/core/Log.h"
#include "game/audio/libSound.h"
#include "game/settings/libSave.h"
#include "game/settings/paramSave.h"

namespace {

constexpr int kTimeStamps = 4; // as the game's start asks for

enum class Kind { Int, Float, String };
struct Key {
    std::string name;
    Kind kind;
};

// Every key the toy writes, in the order printed.
std::vector<Key> layout() {
    std::vector<Key> keys{{libSave::KEY_DATA_INIT, Kind::Int}};
    for (int i = 0; i < paramSave::all_max; ++i)
        keys.push_back({libSave::KEY_OTHER_DATA + std::to_string(i), Kind::Int});
    for (int j = 0; j < kTimeStamps; ++j)
        keys.push_back({libSave::KEY_TIME_DATA + std::to_string(j), Kind::String});
    keys.push_back({libSound::BGM_VOLUME_KEY, Kind::Float});
    keys.push_back({libSound::SE_VOLUME_KEY, Kind::Float});
    return keys;
}

// The game writes its volume floats only at a clean quit, so a store may lack them.
bool optional(const Key& key) { return key.kind == Kind::Float; }

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: store_probe DATA_DIR\n");
        return 2;
    }
    const std::string folder = argv[1];
    std::vector<std::string> problems;
    engine::log::setStderrEnabled(false);
    engine::log::addListener([&problems](engine::LogLevel level, const std::string& msg) {
        if (level == engine::LogLevel::Warning || level == engine::LogLevel::Error) problems.push_back(msg);
    });

    struct stat st {};
    const bool present = ::stat((folder + "/prefs.json").c_str(), &st) == 0;
    engine::Prefs& prefs = engine::Prefs::get();
    prefs.open(folder);

    std::vector<std::string> lines;
    std::size_t found = 0;
    char buf[64];
    for (const Key& key : layout()) {
        if (!prefs.hasKey(key.name)) {
            if (present && !optional(key)) problems.push_back("key " + key.name + " is missing");
            continue;
        }
        ++found;
        switch (key.kind) {
        case Kind::Int:
            lines.push_back("int " + key.name + " " + std::to_string(prefs.getInt(key.name)));
            break;
        case Kind::Float:
            std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(prefs.getFloat(key.name)));
            lines.push_back("float " + key.name + " " + buf);
            break;
        case Kind::String: lines.push_back("string " + key.name + " " + prefs.getString(key.name)); break;
        }
    }
    if (prefs.keyCount() != found)
        problems.push_back(std::to_string(prefs.keyCount() - found) + " keys beyond the toy's layout");

    // The game's own start over the same store: a first run here would overwrite a
    // parent's settings with the defaults, and a repair means a value it cannot use.
    const bool firstRun = libSave::dataInit(paramSave::all_max, kTimeStamps);
    if (present && firstRun) problems.push_back("the game would take this store for a first run");
    if (firstRun) paramSave::dInit(false); // as the start does before it flushes them
    paramSave::load();

    std::printf("file %s\n", present ? "present" : "absent");
    for (const std::string& p : problems)
        std::printf("problem %s\n", p.c_str());
    for (const std::string& l : lines)
        std::printf("%s\n", l.c_str());
    return problems.empty() ? 0 : 1;
}
