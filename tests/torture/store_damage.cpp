// Single-byte damages of a settings folder the toy wrote, each loaded as the toy's
// start loads it (the engine's store, then the game's first-run check and repairs):
//   store_damage FOLDER DAMAGES SEED SLOT...
// FOLDER holds prefs.json with a parent's choices in the integer slots SLOT... (and
// its backup, as the toy left it). Each damage changes one byte of a copy of
// prefs.json, at a random place, to a random other value. A choice is touched when
// the byte is on its entry's line; the run counts the damages after which every
// untouched choice still reads as chosen, prints the figure and the damages that lost
// one, and exits 1 when fewer than 99 % kept them all.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "engine/app/Prefs.h"
#include "engine/app/ProcessState.h"
#include "engine/core/Log.h"
#include "game/settings/libSave.h"
#include "game/settings/paramSave.h"

namespace fs = std::filesystem;

namespace {

constexpr int kTimeStamps = 4; // as the game's start asks for
constexpr double kNeeded = 0.99;

std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void writeFile(const fs::path& p, const std::string& bytes) { std::ofstream(p, std::ios::binary) << bytes; }

// The slots as the toy's start reads them from `folder`.
std::map<int, int> load(const fs::path& folder, const std::vector<int>& slots) {
    engine::resetProcessState();
    engine::log::setStderrEnabled(false);
    engine::Prefs::get().open(folder.string());
    if (libSave::dataInit(paramSave::all_max, kTimeStamps)) paramSave::dInit(false);
    paramSave::load();
    std::map<int, int> values;
    for (int slot : slots)
        values[slot] = paramSave::dGet(static_cast<paramSave::DAT>(slot));
    return values;
}

// Where each slot's entry line begins and ends (past its line break) in the text.
std::map<int, std::pair<std::size_t, std::size_t>> lines(const std::string& text,
                                                         const std::vector<int>& slots) {
    std::map<int, std::pair<std::size_t, std::size_t>> at;
    for (int slot : slots) {
        const std::string key = "\"" + std::string(libSave::KEY_OTHER_DATA) + std::to_string(slot) + "\":";
        const auto found = text.find(key);
        if (found == std::string::npos) continue;
        const auto begin = text.rfind('\n', found) + 1;
        at[slot] = {begin, text.find('\n', found) + 1};
    }
    return at;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 5) {
        std::fprintf(stderr, "usage: store_damage FOLDER DAMAGES SEED SLOT...\n");
        return 2;
    }
    const fs::path folder = argv[1];
    const int damages = std::atoi(argv[2]);
    const unsigned seed = static_cast<unsigned>(std::strtoul(argv[3], nullptr, 10));
    std::vector<int> slots;
    for (int i = 4; i < argc; ++i)
        slots.push_back(std::atoi(argv[i]));

    const std::string store = readFile(folder / "prefs.json");
    const auto where = lines(store, slots);
    if (store.empty() || where.size() != slots.size()) {
        std::fprintf(stderr, "store_damage: %s/prefs.json does not hold every slot named\n", folder.c_str());
        return 2;
    }
    // In memory where there is a tmpfs for it: each load writes the store back, flushed.
    std::string tmpl =
        (access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp") + std::string("/store-damage-XXXXXX");
    const fs::path work = mkdtemp(tmpl.data());
    const fs::path copy = work / "data";
    auto fresh = [&] {
        fs::remove_all(copy);
        fs::copy(folder, copy);
    };
    fresh();
    const std::map<int, int> chosen = load(copy, slots);

    std::mt19937 rng(seed);
    std::uniform_int_distribution<std::size_t> place(0, store.size() - 1);
    std::uniform_int_distribution<int> other(1, 255);
    int keptAll = 0, touched = 0;
    for (int n = 0; n < damages; ++n) {
        const std::size_t at = place(rng);
        std::string damaged = store;
        damaged[at] = static_cast<char>((static_cast<unsigned char>(store[at]) + other(rng)) & 0xff);
        fresh();
        writeFile(copy / "prefs.json", damaged);
        const std::map<int, int> found = load(copy, slots);
        std::string lost;
        bool touches = false;
        for (int slot : slots) {
            const auto [begin, end] = where.at(slot);
            if (at >= begin && at < end) {
                touches = true;
                continue;
            }
            if (found.at(slot) != chosen.at(slot))
                lost += " slot " + std::to_string(slot) + " " + std::to_string(chosen.at(slot)) + " -> " +
                        std::to_string(found.at(slot));
        }
        touched += touches;
        if (lost.empty()) {
            ++keptAll;
            continue;
        }
        std::printf("lost: byte %zu 0x%02x -> 0x%02x:%s\n", at, static_cast<unsigned char>(store[at]),
                    static_cast<unsigned char>(damaged[at]), lost.c_str());
    }
    fs::remove_all(work);
    const double share = damages ? double(keptAll) / damages : 1;
    std::printf("store_damage: %d single-byte damages of a %zu-byte store with %zu choices (seed %u): "
                "%d kept every choice they did not touch (%.1f %%), %d touched a choice\n",
                damages, store.size(), slots.size(), seed, keptAll, 100 * share, touched);
    return share >= kNeeded ? 0 : 1;
}
