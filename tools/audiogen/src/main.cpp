// audiogen: writes every clip of assets/Audio in one run.
//   audiogen --assets DIR --table illustrations.json --clips clip_names.txt
// The clip list is what the game may ask for; the run fails unless it wrote
// exactly those clips.
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <set>
#include <stdexcept>
#include <string>

#include "Chimes.h"
#include "InterfaceSounds.h"
#include "MachineSounds.h"
#include "OggWriter.h"
#include "Spoken.h"

namespace fs = std::filesystem;
using namespace audiogen;

namespace {

constexpr double kVoiceLoudness = -18.0;
// Lower than the file ceiling by 0.8 dB, which leaves room for peaks that grow in lossy encoding.
constexpr double kMasterCeilingDb = -2.0; // before encoding
constexpr double kFileCeilingDb = -1.2;   // after decoding; players allow -1 dBFS

struct Options {
    fs::path assets;
    fs::path table;
    fs::path clipList;
};

Options parseOptions(int argc, char** argv) {
    Options o;
    // Words are taken in pairs, option then value; a repeated option keeps its last value.
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string key = argv[i];
        if (key == "--assets")
            o.assets = argv[i + 1];
        else if (key == "--table")
            o.table = argv[i + 1];
        else if (key == "--clips")
            o.clipList = argv[i + 1];
        else
            throw std::runtime_error("unknown option " + key);
    }
    if (o.assets.empty() || o.table.empty() || o.clipList.empty()) {
        throw std::runtime_error("usage: audiogen --assets DIR --table FILE --clips FILE");
    }
    return o;
}

std::set<std::string> readClipList(const fs::path& file) {
    std::ifstream in(file);
    if (!in) throw std::runtime_error("cannot read " + file.string());
    std::set<std::string> names;
    for (std::string line; std::getline(in, line);) {
        // Blank lines and # lines are skipped, and the set merges repeated names.
        if (!line.empty() && line[0] != '#') names.insert(line);
    }
    return names;
}

// Speech is made here too, one espeak-ng run per spoken clip, so a voice that fails stops the run
// before any clip is written.
Clips allClips(const Options& o) {
    Clips clips = interfaceSounds();
    for (Clips more : {chimes(), machineSounds()})
        clips.insert(clips.end(), more.begin(), more.end());
    SpokenClips spoken = announcements();
    const SpokenClips names = illustrationVoices(o.table);
    spoken.insert(spoken.end(), names.begin(), names.end());
    for (const SpokenClip& s : spoken)
        clips.push_back({s.path, speak(s.utterance), kVoiceLoudness});
    return clips;
}

// The floor keeps log10 finite: a silent clip prints -180 dBFS.
double db(float gain) { return 20.0 * std::log10(std::max(gain, 1e-9f)); }

// Takes the clip by value because it reshapes the samples and then moves them into the writer;
// only the path and the flags are used after that.
void writeClip(const OggWriter& writer, const fs::path& audio, Clip clip) {
    master(clip.samples, clip.loudnessDb, kMasterCeilingDb);
    // A loop keeps its ends as they are: a fade would dip the level at every turn.
    if (!clip.loop) fadeEdges(clip.samples, 0.0, 0.005);
    const Samples decoded =
        writer.write(audio / (clip.path + ".ogg"), std::move(clip.samples), kFileCeilingDb);
    // Measured on the decoded samples, since encoding can shift the two ends apart. The limit is a
    // jump of twice the mean step between neighbours.
    if (clip.loop && loopSeamRatio(decoded) > 2.0)
        throw std::runtime_error(clip.path + ": the loop clicks once encoded");
    std::printf("%-34s %5.2f s  loudness %6.1f dBFS  peak %5.1f dBFS\n", clip.path.c_str(),
                double(decoded.size()) / kRate, gatedLoudnessDb(decoded), db(peak(decoded)));
}

/// A private folder for the encoder's input, gone when the run ends either way.
struct ScratchFolder {
    // The process ID keeps runs that overlap in separate folders.
    fs::path path = fs::temp_directory_path() / ("audiogen-" + std::to_string(getpid()));
    ScratchFolder() { fs::create_directories(path); }
    ~ScratchFolder() {
        std::error_code ignored;
        // The error_code overload reports failure without throwing; an exception leaving a
        // destructor would end the program.
        fs::remove_all(path, ignored);
    }
};

void run(const Options& o) {
    const std::set<std::string> wanted = readClipList(o.clipList);
    // Declared before the writer that is given its path, so it is destroyed after it.
    const ScratchFolder scratch;
    const OggWriter writer(scratch.path);
    std::set<std::string> written;
    for (Clip& clip : allClips(o)) {
        if (!wanted.count(clip.path))
            throw std::runtime_error(clip.path + " is not in " + o.clipList.string());
        // The name is recorded before the move below, which hands the clip's path over as well.
        written.insert(clip.path);
        writeClip(writer, o.assets / "Audio", std::move(clip));
    }
    // The loop above refuses clips that are not listed; this one catches listed names that no clip
    // carried.
    for (const std::string& name : wanted) {
        if (!written.count(name)) throw std::runtime_error(name + " is listed but nothing makes it");
    }
    std::printf("%zu clips written under %s\n", written.size(), (o.assets / "Audio").c_str());
}

} // namespace

int main(int argc, char** argv) {
    // Catching here makes sure the stack unwinds, so the scratch folder is removed on failure too.
    try {
        run(parseOptions(argc, argv));
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "audiogen: %s\n", e.what());
        return 1;
    }
}
