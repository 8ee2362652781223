// A parent's own recordings: checked by their headers before anything decodes, decoded
// on the background worker like the shipped clips, and the shipped clip kept in place
// of a recording that is refused, cannot be decoded, or is no recording at all.
#include <gtest/gtest.h>

#include <SDL_mixer.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/Recording.h"
#include "engine/core/Background.h"
#include "engine/core/FileRead.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "unit/engine/audio/AudioTestKit.h"
#include "unit/engine/audio/DiskDeviceFixture.h"
#include "unit/engine/core/OddPaths.h"

using namespace engine;
using namespace engine::audio;
namespace fs = std::filesystem;

namespace {

using Clips = std::map<std::string, ClipPtr>;
// Length is how the tests tell which file a clip came from: a shipped tone lasts 0.2 s, while the
// recordings meant to replace one last 0.4 s or 3.2 s, far outside the 0.01 s tolerance used
// against this value.
constexpr float SHIPPED_SECONDS = 0.2f;
// A real Ogg Vorbis clip of the toy's, 3.2 s long.
const std::string REAL_OGG = ELEVATOR_ASSETS_DIR "/Audio/SE/se_chime_a_up.ogg";
// The margin in the length check is 0.05 s, wider than for the generated tones. The case of twenty
// copies in a row relies on this length too: 20 * 3.2 s gives the 64 s named in the expected
// reason.
constexpr float REAL_OGG_SECONDS = 3.2f;

/// Writes `path` as the files of `parts` one after the other.
void concatenate(const std::string& path, const std::vector<std::string>& parts) {
    // Each part must exist and hold at least one byte. Inserting a stream buffer that yields
    // nothing sets the fail bit of `out`, and the parts after it would then not be written.
    std::ofstream out(path, std::ios::binary);
    for (const auto& part : parts)
        out << std::ifstream(part, std::ios::binary).rdbuf();
}

// Starts each test with two shipped tones, hello and bye, and an empty recordings folder. A test
// puts files into `mine`, loads both folders, then judges the outcome by clip length and by the
// logged lines that name the file.
class RecordingTest : public DiskDeviceFixture {
protected:
    RecordingTest() : DiskDeviceFixture("recording-test", LogLevel::Warning, LogLevel::Error) {}

    void SetUp() override {
        DiskDeviceFixture::SetUp();
        fs::create_directories(dir / "shipped");
        fs::create_directories(dir / "mine");
        for (const char* name : {"hello", "bye"})
            audiotest::writeTone(shipped(name), SHIPPED_SECONDS);
    }
    // Takes a clip name and adds .wav, whereas mine() takes a whole file name, because the
    // extension of a recording is part of what the tests vary.
    std::string shipped(const std::string& name) const {
        return (dir / "shipped" / (name + ".wav")).string();
    }
    std::string mine(const std::string& file) const { return (dir / "mine" / file).string(); }

    /// Loads the folders with the worker held, so that whatever decodes meanwhile
    /// decoded on this thread; true when nothing did.
    bool loadWithoutDecoding(Clips& clips) {
        // The order matters. The gate closes before the byte count is taken, and the comparison is
        // made before the release, since the worker's own decoding raises the same count
        // afterwards. The release has to precede waitIdle(), which waits for the worker the gate
        // is holding. On return the worker is done, so callers may check decodedAhead() at once.
        gate.close();
        const std::size_t before = decoded::bytes();
        clips = loadFolder((dir / "shipped").string(), (dir / "mine").string());
        const bool nothing = decoded::bytes() == before;
        gate.release();
        background::waitIdle();
        return nothing;
    }
    /// The warnings that name `path`.
    std::vector<std::string> linesAbout(const std::string& path) const {
        // Matches by substring on the full path, so the shipped file of the same name is not
        // counted, but a longer name that starts with `path`, such as hello.wav.target beside
        // hello.wav, would be.
        std::vector<std::string> found;
        for (const auto& w : warnings)
            if (w.find(path) != std::string::npos) found.push_back(w);
        return found;
    }
    /// A file this process cannot read, made the way the user running the tests allows.
    void makeUnreadable(const std::string& path) {
        // Mode 0 stops an ordinary user but not root, who bypasses permission bits. For root a
        // link to the process's own memory is used, as reading that from offset 0 fails.
        // create_symlink throws if something already stands at `path`, so the caller must clear it
        // first.
        if (getuid() != 0) {
            audiotest::writeTone(path, 0.1f);
            chmod(path.c_str(), 0);
        } else {
            fs::create_symlink("/proc/self/mem", path); // root reads any file; not this one
        }
    }
};

TEST_F(RecordingTest, ARecordingWithinTheBoundsDecodesOnTheWorkerAndReplacesTheShippedClip) {
    audiotest::writeTone(mine("hello.wav"), 0.4f, 440, 0.5f, 8000);
    // An .ogg takes the place of a shipped .wav: the two are paired by clip name without the
    // extension.
    fs::copy_file(REAL_OGG, mine("bye.ogg"));
    Clips clips;
    EXPECT_TRUE(loadWithoutDecoding(clips));
    EXPECT_TRUE(clips.at("hello")->decodedAhead());
    EXPECT_NEAR(clips.at("hello")->length(), 0.4f, 0.01f);
    EXPECT_TRUE(clips.at("bye")->decodedAhead());
    EXPECT_NEAR(clips.at("bye")->length(), REAL_OGG_SECONDS, 0.05f);
    EXPECT_TRUE(warnings.empty());
}

// Each is refused from its header alone, logged once with the reason, and the shipped
// clip plays in its place; none of them reaches a decoder.
TEST_F(RecordingTest, ARecordingBeyondTheBoundsIsRefusedWithItsReasonAndTheShippedClipStays) {
    using audiotest::WavShape;
    // `write` makes the bad file at the path it is given, and `reason` is a part of the log line
    // expected for it, not the whole line.
    struct Case {
        const char* what;
        std::function<void(const std::string&)> write;
        const char* reason;
    };
    // The inner lambda copies the shape, because the parameter `s` is gone by the time the case is
    // run.
    auto wav = [](WavShape s) { return [s](const std::string& p) { audiotest::writeWav(p, s); }; };
    // In the shapes the second to fifth numbers are channels, sample rate, bits per sample and
    // bytes of samples. For the 61 s case, 8000 samples of 2 bytes make 16000 bytes a second, so
    // 61 * 16000 bytes is one second past the 60 s bound.
    const Case cases[] = {
        {"a 1 Hz sample rate", wav({1, 1, 1, 16, 4096, -1}), "a sample rate of 1 Hz"},
        {"a 24 KB file at 1 Hz", wav({1, 1, 1, 16, 24576, -1}), "a sample rate of 1 Hz"},
        {"too high a sample rate", wav({1, 1, 384000, 16, 4096, -1}), "a sample rate of 384000 Hz"},
        {"three channels", wav({1, 3, 22050, 16, 4096, -1}), "3 channels"},
        {"no channels", wav({1, 0, 22050, 16, 4096, -1}), "0 channels"},
        {"a huge declared length", wav({1, 1, 22050, 16, 4096, 0x7fffffff}),
         "cut short (declares 2147483647"},
        {"61 s of 8 kHz samples", wav({1, 1, 8000, 16, 61 * 16000, -1}), "61 s long"},
        {"no sample size", wav({1, 1, 22050, 0, 4096, -1}), "no sample size"},
        {"no samples at all", wav({1, 1, 22050, 16, 0, -1}), "no sound (0 s of samples)"},
        {"an Ogg Vorbis of no samples",
         [](const std::string& p) { audiotest::writeOggHeaders(p, 1, 44100, 0); },
         "no sound (0 s of samples)"},
        {"a header cut short",
         [](const std::string& p) {
             audiotest::writeWav(p, {});
             // 30 bytes end inside the format chunk: 12 of RIFF header, 8 of chunk header, then 10
             // of the 16 bytes of format data.
             fs::resize_file(p, 30);
         },
         "damaged format chunk"},
        {"over 16 MB", wav({1, 2, 192000, 16, (17u << 20), -1}), "larger than 16777216 bytes"},
        {"plain text", [](const std::string& p) { std::ofstream(p) << "not a recording"; },
         "neither a WAV nor an Ogg recording"},
        {"an Ogg Vorbis at 1 Hz", [](const std::string& p) { audiotest::writeOggHeaders(p, 1, 1, 10); },
         "a sample rate of 1 Hz"},
        {"two format chunks, the first at 1 Hz",
         [this](const std::string& p) {
             // Both parts are built in the recordings folder and must be removed before the load,
             // or they would be logged as unused entries and break the count of one warning.
             const std::string low = mine("low.part"), good = mine("good.part");
             audiotest::writeWav(low, {1, 1, 1, 16, 0, -1});
             audiotest::writeWav(good, {});
             std::ifstream a(low, std::ios::binary), b(good, std::ios::binary);
             const std::string lowBytes{std::istreambuf_iterator<char>(a), {}};
             const std::string goodBytes{std::istreambuf_iterator<char>(b), {}};
             // RIFF header and fmt chunk of the one, then the fmt and data chunks of the other
             std::ofstream(p, std::ios::binary)
                 << goodBytes.substr(0, 12) << lowBytes.substr(12, 24) << goodBytes.substr(12);
             fs::remove(low);
             fs::remove(good);
         },
         "two format chunks"},
        {"a real Ogg Vorbis repeated past 60 s",
         [](const std::string& p) { concatenate(p, std::vector<std::string>(20, REAL_OGG)); }, "64 s long"},
        {"an Ogg whose second stream is at 1 Hz",
         [this](const std::string& p) {
             // The first stream is a good one, so this is refused only if the check goes on past
             // it to the streams that follow.
             audiotest::writeOggHeaders(mine("low.part"), 1, 1, 10);
             concatenate(p, {REAL_OGG, mine("low.part")});
             fs::remove(mine("low.part"));
         },
         "a sample rate of 1 Hz"},
        {"an Ogg claiming 1 s whose packets hold 11 min",
         [](const std::string& p) { audiotest::writeOggHeaders(p, 1, 44100, 44100, 30000); },
         "packets for up to 697 s (480 s at most)"},
        {"an Ogg Vorbis of an hour",
         [](const std::string& p) { audiotest::writeOggHeaders(p, 2, 44100, 44100ull * 3600); },
         "3600 s long"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Warnings and folder are reset for each case, so the counts below belong to this case
        // alone.
        warnings.clear();
        fs::remove_all(dir / "mine");
        fs::create_directories(dir / "mine");
        // The Ogg cases are written under a .wav name as well, and the reasons expected for them
        // show that the content decides the format, not the extension.
        c.write(mine("hello.wav"));
        Clips clips;
        EXPECT_TRUE(loadWithoutDecoding(clips));
        const auto lines = linesAbout(mine("hello.wav"));
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find(c.reason), std::string::npos) << lines[0];
        EXPECT_NE(lines[0].find("the shipped hello plays instead"), std::string::npos) << lines[0];
        EXPECT_NEAR(clips.at("hello")->length(), SHIPPED_SECONDS, 0.01f);
        // Together with the one line found above, this shows that nothing else was logged for the
        // case.
        EXPECT_EQ(warnings.size(), 1u);
    }
}

TEST_F(RecordingTest, ARecordingThatPassesItsHeaderButCannotBeDecodedPlaysTheShippedClip) {
    audiotest::writeWav(mine("hello.wav"), {0x55, 1, 22050, 16, 4096, -1}); // MP3 inside WAV: no decoder
    Clips clips;
    EXPECT_TRUE(loadWithoutDecoding(clips));
    // Must be checked before the first play, which is when the failure is logged.
    EXPECT_TRUE(warnings.empty()) << "the worker does not log";
    auto& source = GameObject::create("speaker").addComponent<AudioSource>();
    source.playOnAwake = false;
    source.playOneShot(clips.at("hello"));
    // The second play must add no second line.
    source.playOneShot(clips.at("hello"));
    EXPECT_TRUE(source.isPlaying());
    EXPECT_NEAR(clips.at("hello")->length(), SHIPPED_SECONDS, 0.01f);
    const auto lines = linesAbout(mine("hello.wav"));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("the shipped hello plays instead"), std::string::npos) << lines[0];
}

// Whatever odd thing stands in the recordings folder under a clip's name: one line at
// once, and the shipped clip plays.
TEST_F(RecordingTest, ARecordingThatIsNoPlainFileIsRefusedAtOnceWithOneLineAndTheShippedClipPlays) {
    // The good bytes are kept in memory, because the folder is emptied before every case.
    audiotest::writeTone(mine("good.part"), 0.4f);
    std::ifstream in(mine("good.part"), std::ios::binary);
    const std::string good{std::istreambuf_iterator<char>(in), {}};
    fs::remove(mine("good.part"));
    for (const auto& c : oddpaths::cases()) {
        SCOPED_TRACE(c.name);
        warnings.clear();
        fs::remove_all(dir / "mine");
        fs::create_directories(dir / "mine");
        // The reader's real limit is passed on, so the oversized case is exactly one byte above
        // it.
        c.make(mine("hello.wav"), file::limitOf(file::Kind::recording), good);
        // The target is made beside the link, where it would count as an entry of its own, and its
        // path contains that of hello.wav. It is moved up one folder and the link made anew, since
        // the old one then points nowhere.
        if (c.readsAsGood) { // its target out of the folder, which is read whole
            fs::rename(mine("hello.wav.target"), dir / "hello.target");
            fs::remove(mine("hello.wav"));
            fs::create_symlink(dir / "hello.target", mine("hello.wav"));
        }
        Clips clips;
        // The time covers the load, the worker's run and the length check, so a reader that went
        // through an endless device or the 3 GB file would exceed the second allowed.
        const auto began = std::chrono::steady_clock::now();
        EXPECT_TRUE(loadWithoutDecoding(clips));
        EXPECT_NEAR(clips.at("hello")->length(), c.readsAsGood ? 0.4f : SHIPPED_SECONDS, 0.01f);
        EXPECT_LT(std::chrono::steady_clock::now() - began, std::chrono::seconds(1));
        EXPECT_EQ(linesAbout(mine("hello.wav")).size(), c.readsAsGood ? 0u : 1u);
        EXPECT_EQ(warnings.size(), c.readsAsGood ? 0u : 1u);
    }
}

TEST_F(RecordingTest, EveryEntryOfTheRecordingsFolderThatIsNotUsedIsLoggedOnceWithWhy) {
    // Each shipped clip gets two unusable rivals: hello a folder and an unreadable file, bye a
    // wrong extension and a dangling link.
    fs::create_directories(mine("hello.wav")); // a folder named like a clip
    audiotest::writeTone(mine("hullo.wav"), 0.1f);
    audiotest::writeTone(mine("bye.mp3"), 0.1f);
    fs::create_symlink(mine("loop.wav"), mine("loop.wav"));
    fs::create_symlink(mine("gone.wav"), mine("bye.wav")); // points nowhere
    makeUnreadable(mine("hello.ogg"));
    // The reason for hello.ogg stops at the bracket because the system's error text depends on
    // which way makeUnreadable() took.
    const std::map<std::string, std::string> expected = {
        {"hello.wav", "a folder, not a recording"},
        {"hullo.wav", "not a clip name the toy uses"},
        {"bye.mp3", "not a .wav or .ogg file"},
        {"loop.wav", "a link that cannot be followed (Too many levels of symbolic links)"},
        {"bye.wav", "a link that cannot be followed (No such file or directory)"},
        {"hello.ogg", "unreadable ("},
    };
    Clips clips;
    EXPECT_TRUE(loadWithoutDecoding(clips));
    for (const auto& [file, reason] : expected) {
        SCOPED_TRACE(file);
        const auto lines = linesAbout(mine(file));
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find(reason), std::string::npos) << lines[0];
    }
    EXPECT_EQ(warnings.size(), expected.size());
    // The stray names hullo and loop must not become clips.
    ASSERT_EQ(clips.size(), 2u);
    for (const char* name : {"hello", "bye"})
        EXPECT_NEAR(clips.at(name)->length(), SHIPPED_SECONDS, 0.01f) << name;
}

// Real files, made by a real encoder, pass: the bounds refuse only what is out of them.
TEST(RecordingBounds, EveryShippedClipWouldBeAcceptedAsARecording) {
    int checked = 0;
    for (const char* folder : {"BGM", "SE", "voice"})
        for (const auto& e : fs::directory_iterator(fs::path(ELEVATOR_ASSETS_DIR) / "Audio" / folder)) {
            EXPECT_EQ(recording::refusal(e.path().string()), "") << e.path();
            ++checked;
        }
    // Guards against passing with nothing checked, as empty folders would leave the loop without a
    // single expectation.
    EXPECT_GT(checked, 100);
}

TEST_F(RecordingTest, AShippedClipThatCannotBeReadSaysWhyWhenPlayed) {
    // The shipped tone is removed first so that the link can be created when running as root.
    fs::remove(shipped("bye"));
    makeUnreadable(shipped("bye"));
    // No recordings folder is given, so there is no other clip to fall back on and the play must
    // stay silent.
    Clips clips = loadFolder((dir / "shipped").string());
    background::waitIdle();
    auto& source = GameObject::create("speaker").addComponent<AudioSource>();
    source.playOnAwake = false;
    source.playOneShot(clips.at("bye"));
    EXPECT_FALSE(source.isPlaying());
    const auto lines = linesAbout(shipped("bye"));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("unreadable ("), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("it plays nothing"), std::string::npos) << lines[0];
}

} // namespace
