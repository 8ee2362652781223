// Crash states of one recorded save, loaded as the toy's start loads them:
//   crash_replay BEFORE LOG AFTER [--ignore-fsync]
// BEFORE is a copy of the data folder before the run, LOG what FsRecord.cpp recorded
// of the run's calls in it (exactly one save: one rename onto prefs.json), AFTER the
// folder after it. A crash may come after any prefix of the calls, and then the disk
// holds what ext4's ordered mode may have written of them by then, as the study of
// application crash bugs (ALICE) models it:
//  - the folder's operations (a file created, a rename, a link, an unlink) reach the
//    disk in the order they were made (the journal's order), any prefix of them, but
//    all those before the last flush of the folder;
//  - the data written into files reaches it in 4 KB blocks, each independently of
//    the others and of the folder's operations (a gap reads as zeros), but all of a
//    file's blocks written before its last flush.
// Every such state is built in a folder of its own and loaded through the engine's
// store and the game's start; each must load, without a warning, exactly as BEFORE
// or as AFTER loads. --ignore-fsync replays as if no flush had been made, which must
// find states that do not: the check's own check. Prints the figures; exit 1 on a
// state that loads otherwise, naming it.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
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

constexpr int kTimeStamps = 4;          // as the game's start asks for
constexpr std::size_t kBlock = 4096;    // the unit in which data reaches the disk
constexpr std::size_t kAllSubsets = 14; // up to this many blocks in flight, every subset
const char* const kLoaded[] = {"prefs.json", "prefs.json.bak"}; // what a start reads

std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string unhex(const std::string& h) {
    std::string out(h.size() / 2, '\0');
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = static_cast<char>(std::stoi(h.substr(2 * i, 2), nullptr, 16));
    return out;
}

struct Op {
    enum Kind { create, rename, link, unlink, folderOnly, write, truncate, syncFile, syncFolder };
    Kind kind = folderOnly;
    std::string a, b; // names
    int inode = 0;
    std::size_t offset = 0; // write: where; truncate: the size
    std::string bytes;
    std::string text; // the recorded line, for a report
};

bool folderOp(const Op& op) { return op.kind <= Op::folderOnly; }
bool dataOp(const Op& op) { return op.kind == Op::write || op.kind == Op::truncate; }

struct Recording {
    std::map<std::string, int> names; // BEFORE's files
    std::map<int, std::string> contents;
    std::vector<Op> ops;
    int renamesOntoStore = 0;
};

// The calls as operations on files: each name resolved to the file it named then.
Recording parse(const fs::path& before, const fs::path& log) {
    Recording r;
    int next = 1;
    for (auto& e : fs::directory_iterator(before)) {
        if (!e.is_regular_file()) continue;
        r.names[e.path().filename().string()] = next;
        r.contents[next++] = readFile(e.path());
    }
    std::map<std::string, int> names = r.names;
    std::map<int, int> fds; // descriptor -> file; 0 is the folder
    std::ifstream in(log);
    for (std::string line; std::getline(in, line);) {
        std::istringstream f(line);
        std::string kind;
        f >> kind;
        Op op;
        op.text = line.size() > 80 ? line.substr(0, 80) + "..." : line;
        if (kind == "open") {
            int fd = 0, flags = 0, existed = 0;
            std::string name;
            f >> fd >> name >> flags >> existed;
            if (name == ".") {
                fds[fd] = 0;
                continue;
            }
            op.a = name;
            if (!existed && (flags & O_CREAT)) {
                op.kind = Op::create;
                op.inode = names[name] = next++;
            } else {
                op.kind = Op::truncate; // to 0 bytes
                op.inode = names[name];
            }
            fds[fd] = op.inode;
            if (op.kind == Op::truncate && !(flags & O_TRUNC)) continue; // opened as it is
        } else if (kind == "write" || kind == "ftruncate") {
            int fd = 0;
            std::size_t at = 0;
            std::string h;
            f >> fd >> at >> h;
            op.kind = kind == "write" ? Op::write : Op::truncate;
            op.inode = fds.at(fd);
            op.offset = at;
            op.bytes = unhex(h);
        } else if (kind == "fsync") {
            int fd = 0;
            f >> fd;
            op.inode = fds.at(fd);
            op.kind = op.inode == 0 ? Op::syncFolder : Op::syncFile;
        } else if (kind == "rename" || kind == "link") {
            f >> op.a >> op.b;
            op.kind = kind == "rename" ? Op::rename : Op::link;
            names[op.b] = names[op.a];
            if (op.kind == Op::rename) names.erase(op.a);
            r.renamesOntoStore += op.kind == Op::rename && op.b == kLoaded[0];
        } else if (kind == "unlink") {
            f >> op.a;
            op.kind = Op::unlink;
            names.erase(op.a);
        } else if (kind != "mkdir" && kind != "rmdir") {
            continue; // close
        }
        op.text = line.size() > 80 ? line.substr(0, 80) + "..." : line;
        r.ops.push_back(op);
    }
    return r;
}

// A write cut into the blocks that may reach the disk one by one.
std::vector<Op> blocks(const std::vector<Op>& ops, std::vector<std::size_t>& of) {
    std::vector<Op> out;
    for (std::size_t i = 0; i < ops.size(); ++i) {
        const Op& op = ops[i];
        if (op.kind != Op::write) {
            out.push_back(op);
            of.push_back(i);
            continue;
        }
        for (std::size_t at = 0; at < op.bytes.size();) {
            const std::size_t end =
                std::min(op.bytes.size(), (op.offset + at) / kBlock * kBlock + kBlock - op.offset);
            Op piece = op;
            piece.offset = op.offset + at;
            piece.bytes = op.bytes.substr(at, end - at);
            out.push_back(piece);
            of.push_back(i);
            at = end;
        }
    }
    return out;
}

using Files = std::map<std::string, std::string>; // name -> content

Files stateOf(const Recording& r, const std::vector<Op>& ops, std::size_t crash, std::size_t folderPrefix,
              const std::vector<bool>& persisted) {
    std::map<std::string, int> names = r.names;
    std::size_t applied = 0;
    for (std::size_t i = 0; i < crash && applied < folderPrefix; ++i) {
        const Op& op = ops[i];
        if (!folderOp(op)) continue;
        ++applied;
        switch (op.kind) {
        case Op::create: names[op.a] = op.inode; break;
        case Op::rename:
        case Op::link:
            if (names.count(op.a)) names[op.b] = names[op.a];
            if (op.kind == Op::rename) names.erase(op.a);
            break;
        case Op::unlink: names.erase(op.a); break;
        default: break;
        }
    }
    std::map<int, std::string> contents = r.contents;
    for (std::size_t i = 0; i < crash; ++i) {
        const Op& op = ops[i];
        if (!dataOp(op) || !persisted[i]) continue;
        std::string& c = contents[op.inode];
        if (op.kind == Op::truncate) {
            c.resize(op.offset);
            continue;
        }
        if (c.size() < op.offset + op.bytes.size()) c.resize(op.offset + op.bytes.size(), '\0');
        c.replace(op.offset, op.bytes.size(), op.bytes);
    }
    Files files;
    for (auto& [name, inode] : names)
        files[name] = contents[inode];
    return files;
}

// The store as the toy's start makes of the folder, and whether it complained.
std::string load(const fs::path& folder, bool& complained) {
    engine::resetProcessState();
    engine::log::setStderrEnabled(false);
    complained = false;
    engine::log::addListener([&complained](engine::LogLevel level, const std::string&) {
        complained = complained || level == engine::LogLevel::Warning || level == engine::LogLevel::Error;
    });
    engine::Prefs::get().open(folder.string());
    if (libSave::dataInit(paramSave::all_max, kTimeStamps)) paramSave::dInit(false);
    paramSave::load();
    return engine::Prefs::get().text();
}

std::string loadFiles(const fs::path& folder, const Files& files, bool& complained) {
    fs::remove_all(folder);
    fs::create_directories(folder);
    for (auto& [name, content] : files)
        std::ofstream(folder / name, std::ios::binary) << content;
    return load(folder, complained);
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: crash_replay BEFORE LOG AFTER [--ignore-fsync]\n");
        return 2;
    }
    const bool ignoreFsync = argc > 4 && std::string(argv[4]) == "--ignore-fsync";
    const Recording r = parse(argv[1], argv[2]);
    if (r.renamesOntoStore != 1) {
        std::fprintf(stderr, "crash_replay: the recording holds %d saves, not one\n", r.renamesOntoStore);
        return 2;
    }
    char tmpl[] = "/tmp/crash-replay-XXXXXX";
    const fs::path work = mkdtemp(tmpl);
    bool complained = false;
    const std::string old = loadFiles(work / "state", stateOf(r, r.ops, 0, 0, {}), complained);
    std::string fresh;
    {
        const fs::path after = work / "after";
        fs::copy(argv[3], after);
        fresh = load(after, complained);
    }
    if (old == fresh) {
        std::fprintf(stderr, "crash_replay: the save changed nothing\n");
        return 2;
    }

    std::vector<std::size_t> of;
    const std::vector<Op> ops = blocks(r.ops, of);
    std::set<Files> seen;
    long states = 0, asOld = 0, asNew = 0, bad = 0;
    for (std::size_t crash = 0; crash <= ops.size(); ++crash) {
        // What the flushes before the crash put on disk for certain.
        std::size_t folderIssued = 0, folderForced = 0;
        std::vector<bool> forced(crash, false);
        for (std::size_t i = 0; i < crash; ++i) {
            if (folderOp(ops[i])) ++folderIssued;
            if (ignoreFsync) continue;
            if (ops[i].kind == Op::syncFolder) folderForced = folderIssued;
            if (ops[i].kind == Op::syncFile)
                for (std::size_t j = 0; j < i; ++j)
                    forced[j] = forced[j] || (dataOp(ops[j]) && ops[j].inode == ops[i].inode);
        }
        std::vector<std::size_t> loose;
        for (std::size_t i = 0; i < crash; ++i)
            if (dataOp(ops[i]) && !forced[i]) loose.push_back(i);
        // Every subset of the blocks in flight, or (more of them) none, all, each prefix
        // and each one left out.
        std::vector<std::vector<bool>> subsets;
        if (loose.size() <= kAllSubsets) {
            for (unsigned long m = 0; m < (1ul << loose.size()); ++m) {
                std::vector<bool> s(loose.size());
                for (std::size_t b = 0; b < loose.size(); ++b)
                    s[b] = (m >> b) & 1;
                subsets.push_back(s);
            }
        } else {
            for (std::size_t n = 0; n <= loose.size(); ++n) {
                subsets.push_back(std::vector<bool>(loose.size(), false));
                for (std::size_t b = 0; b < n; ++b)
                    subsets.back()[b] = true;
                subsets.push_back(std::vector<bool>(loose.size(), true));
                if (n < loose.size()) subsets.back()[n] = false;
            }
        }
        for (std::size_t prefix = folderForced; prefix <= folderIssued; ++prefix) {
            for (const std::vector<bool>& s : subsets) {
                std::vector<bool> persisted = forced;
                for (std::size_t b = 0; b < loose.size(); ++b)
                    persisted[loose[b]] = s[b];
                ++states;
                const Files all = stateOf(r, ops, crash, prefix, persisted);
                Files visible;
                for (const char* name : kLoaded)
                    if (all.count(name)) visible[name] = all.at(name);
                if (!seen.insert(visible).second) continue;
                const std::string found = loadFiles(work / "state", all, complained);
                const bool ok = !complained && (found == old || found == fresh);
                asOld += ok && found == old;
                asNew += ok && found == fresh;
                if (ok) continue;
                ++bad;
                if (ignoreFsync) break; // one is enough to show the check can fail
                if (bad > 3) continue;
                std::printf("crash_replay: after step %zu (%s), with %zu of %zu folder operations on disk:"
                            " the store loads as %s%s\n",
                            crash, crash ? ops[crash - 1].text.c_str() : "none", prefix, folderIssued,
                            found == old     ? "the old one"
                            : found == fresh ? "the new one"
                                             : "neither",
                            complained ? ", with complaints" : "");
            }
        }
    }
    fs::remove_all(work);
    std::printf("crash_replay: %zu operations on the files (%zu pieces as they reach the disk), %zu crash "
                "points, %ld crash "
                "states%s, %zu distinct as a start reads them: %ld load as the old store, %ld as the new, "
                "%ld otherwise\n",
                r.ops.size(), ops.size(), ops.size() + 1, states, ignoreFsync ? " (flushes ignored)" : "",
                seen.size(), asOld, asNew, bad);
    return bad == 0 ? 0 : 1;
}
