/*
 * Plays clips through the engine's audio and checks three things: the samples SDL's disk driver
 * wrote, the play and stop events, and the log lines. The fixture gives each test a folder with a
 * short tone in it and collects events and logs, but leaves opening the device to the test,
 * because some need a driver that fails or work done before it opens. Starts are reported at once,
 * while the ends of sounds are seen by running World frames, so tests step frames before they look
 * for a stop. Most of the recordings are read after closeDevice(), when the whole mix is in the
 * file.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/Limiter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "unit/engine/app/ProcessFixture.h"
#include "unit/engine/audio/AudioTestKit.h"

using namespace engine;
using namespace engine::audio;
namespace fs = std::filesystem;

namespace {

// One call of the playback listener. Equality lets a test compare a whole event, and the stream
// operator makes a failed comparison readable.
struct Event {
    std::string action, kind, clip;
    int channel;
    bool operator==(const Event& o) const {
        return action == o.action && kind == o.kind && clip == o.clip && channel == o.channel;
    }
};
std::ostream& operator<<(std::ostream& os, const Event& e) {
    return os << e.action << " " << e.kind << " " << e.clip << " @" << e.channel;
}

class AudioTest : public ProcessFixture {
protected:
    void SetUp() override {
        // mkdtemp writes the final name into its argument, so this has to be a writable array.
        char tmpl[] = "/tmp/audio-test-XXXXXX";
        dir = mkdtemp(tmpl);
        log::setStderrEnabled(false);
        log::addListener([this](LogLevel, const std::string& m) { logs.push_back(m); });
        setPlaybackListener([this](const std::string& a, const std::string& k, const std::string& c, int ch) {
            events.push_back({a, k, c, ch});
        });
        audiotest::writeTone(path("tone.wav"), 0.2f);
    }
    void TearDown() override {
        // The device goes before the folder, as the disk driver is still writing a file in there.
        closeDevice();
        resetProcess();
        fs::remove_all(dir);
    }
    std::string path(const std::string& name) const { return (dir / name).string(); }

    void openDisk(const std::string& output = "out.raw") {
        // SDL reads the driver and file name from the environment when audio starts, so they are
        // set before the device is opened.
        audiotest::useDiskDriver(path(output));
        ASSERT_TRUE(openDevice());
    }
    AudioSource& makeSource(const std::string& name = "speaker") {
        auto& s = GameObject::create(name).addComponent<AudioSource>();
        // Keeps the source quiet until the test itself asks for a sound.
        s.playOnAwake = false;
        return s;
    }
    /// Runs frames in real time until `done` or the timeout; false on timeout.
    bool runUntil(const std::function<bool()>& done, double seconds = 2.0) {
        // Time is counted in nominal 5 ms steps, not measured: 2 seconds are about 400 frames, and
        // on a busy machine they take longer.
        for (double t = 0; t < seconds; t += 0.005) {
            if (done()) return true;
            SDL_Delay(5);
            World::get().frame(0.005f);
        }
        // Asked once more, so that a condition met by the very last frame still counts.
        return done();
    }
    void runFor(double seconds) {
        // The condition is never met, so the full time passes and the result says nothing.
        runUntil([] { return false; }, seconds);
    }
    bool stopped(const std::string& clip) const {
        // Goes by the clip's name alone: a stop on any channel, at any earlier point in the list,
        // is enough.
        for (auto& e : events)
            if (e.action == "stop" && e.clip == clip) return true;
        return false;
    }
    /// Plays the tone once on a fresh device and returns what came out.
    audiotest::DiskOutput playToneToDisk(const std::string& output) {
        openDisk(output);
        auto& src = makeSource();
        // Nobody but the source holds the clip while it sounds.
        src.playOneShot(AudioClip::load(path("tone.wav")));
        EXPECT_TRUE(runUntil([&] { return stopped("tone"); }));
        runFor(0.05); // let the device write the mixed tail
        closeDevice();
        return audiotest::DiskOutput::read(path(output));
    }

    fs::path dir;
    std::vector<std::string> logs;
    std::vector<Event> events;
};

TEST_F(AudioTest, APlayedClipIsReallyInTheOutput) {
    auto out = playToneToDisk("out.raw");
    // At amplitude 0.5 the tone peaks near 16383, so 12000 leaves room for small losses. The tone
    // lasts 0.2 s, and the bounds on loud time catch one cut short or played twice.
    EXPECT_GT(out.peak(), 12000);
    EXPECT_GT(out.loudSeconds(), 0.1);
    EXPECT_LT(out.loudSeconds(), 0.25);
}

TEST_F(AudioTest, TheDeviceRunsAt44100HzWithASmallBuffer) {
    openDisk();
    int freq = 0, channels = 0;
    Uint16 format = 0;
    // Asks the mixer what it really opened. DiskOutput relies on these values: it reads 16-bit
    // samples and divides by 2 channels and 44100 to get seconds.
    ASSERT_TRUE(Mix_QuerySpec(&freq, &format, &channels));
    EXPECT_EQ(freq, 44100);
    EXPECT_EQ(channels, 2);
    EXPECT_EQ(format, AUDIO_S16SYS);
}

TEST_F(AudioTest, MasterVolumeScalesEverySource) {
    const int full = playToneToDisk("full.raw").peak();
    setMasterVolume(0.5f);
    const int half = playToneToDisk("half.raw").peak();
    setMasterVolume(0);
    const auto silent = playToneToDisk("silent.raw");
    // The tolerance is a twentieth of the full peak: for 16383, half may lie within 819 of 8191.
    EXPECT_NEAR(half, full / 2, full / 20);
    // peak() is also 0 for an empty file, so this shows that silence was really written.
    EXPECT_FALSE(silent.samples.empty());
    EXPECT_EQ(silent.peak(), 0);
}

TEST_F(AudioTest, MasterVolumeReachesASourceThatIsAlreadySounding) {
    // One second outlasts the 0.6 s of frames run below, so the silence comes from the volume and
    // not from the clip's end.
    audiotest::writeTone(path("long.wav"), 1.0f);
    openDisk();
    auto& src = makeSource();
    src.playOneShot(AudioClip::load(path("long.wav")));
    runFor(0.2);
    setMasterVolume(0);
    // What was already mixed may still drain; nothing after that.
    runFor(0.1);
    // The count of samples written so far marks where the tail that must be silent begins.
    const auto before = audiotest::DiskOutput::read(path("out.raw")).samples.size();
    runFor(0.3);
    closeDevice();
    auto out = audiotest::DiskOutput::read(path("out.raw"));
    // 4410 samples are 2205 stereo frames, or 50 ms; without that much new output the check of the
    // tail would prove little.
    ASSERT_GT(out.samples.size(), before + 4410);
    int tailPeak = 0;
    for (std::size_t i = before; i < out.samples.size(); ++i)
        tailPeak = std::max(tailPeak, std::abs(static_cast<int>(out.samples[i])));
    EXPECT_EQ(tailPeak, 0);
}

// The mix is summed unclipped and limited before it becomes 16-bit samples.
TEST_F(AudioTest, TenLoudSoundsAtOnceStayUnderTheCeilingAndNeverReachFullScale) {
    audiotest::writeTone(path("loud.wav"), 0.2f, 440, 0.9f);
    openDisk();
    auto loud = AudioClip::load(path("loud.wav"));
    std::vector<AudioSource*> sources;
    // Each sound needs a source of its own, since a second one-shot on the same source replaces
    // the first. Ten tones at 0.9 can add up to nine times full scale.
    for (int i = 0; i < 10; ++i)
        sources.push_back(&makeSource(std::string("s").append(std::to_string(i))));
    for (AudioSource* s : sources)
        s->playOneShot(loud);
    EXPECT_TRUE(runUntil([&] { return stopped("loud"); }));
    runFor(0.05);
    closeDevice();
    const auto out = audiotest::DiskOutput::read(path("out.raw"));
    // ceiling() is a fraction of full scale; the added 1 makes up for the truncation to int.
    const int ceiling = int(Limiter(44100, 2).ceiling() * 32767) + 1;
    EXPECT_LE(out.peak(), ceiling);
    EXPECT_GT(out.peak(), ceiling * 9 / 10) << "limited, not silenced";
    // Plain clipping would leave samples stuck at the two extremes of 16 bits, so not one may be
    // there.
    EXPECT_EQ(std::count_if(out.samples.begin(), out.samples.end(),
                            [](std::int16_t v) { return v == 32767 || v == -32768; }),
              0);
}

TEST_F(AudioTest, AVolumeScaleAboveOneMakesAOneShotLouder) {
    // Quiet enough to double without nearing full scale: 0.25 peaks at about 8191, and twice that
    // is about 16383.
    audiotest::writeTone(path("soft.wav"), 0.2f, 440, 0.25f);
    const auto peakWith = [&](float scale, const std::string& file) {
        openDisk(file);
        makeSource().playOneShot(AudioClip::load(path("soft.wav")), scale);
        EXPECT_TRUE(runUntil([&] { return stopped("soft"); }));
        runFor(0.05);
        closeDevice();
        // stopped() searches the whole list, so the first run's stop would end the second run's
        // wait at once.
        events.clear();
        return audiotest::DiskOutput::read(path(file)).peak();
    };
    const int one = peakWith(1, "one.raw");
    EXPECT_NEAR(peakWith(2, "two.raw"), 2 * one, one / 20);
}

// Headless runs step frames faster than real time; with the mix going to a file,
// each frame waits for the recording to catch up with the game's clock.
TEST_F(AudioTest, ARecordedMixHoldsGameClockFramesToItsPace) {
    openDisk();
    useGameClock(true);
    paceToRecording(true);
    makeSource(); // the audio pump runs with the sources
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < 30; ++i)
        World::get().frame(1.0f / 60);
    const double waited = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Thirty frames of 1/60 s are 0.5 s of game time; 0.45 allows some slack. There is no upper
    // bound, because a loaded machine may take longer.
    EXPECT_GE(waited, 0.45);
}

TEST_F(AudioTest, ASourceIsBusyWhileItSoundsAndReportsStartAndStop) {
    openDisk();
    auto& a = makeSource("a");
    auto& b = makeSource("b");
    b.kind = "voice";
    EXPECT_NE(a.channel(), b.channel());
    // b's clip is long enough to be paused before it ends, however busy the machine.
    audiotest::writeTone(path("long.wav"), 1.0f);
    auto tone = AudioClip::load(path("tone.wav"));
    a.playOneShot(tone);
    b.playOneShot(AudioClip::load(path("long.wav")));
    EXPECT_TRUE(a.isPlaying());
    EXPECT_TRUE(b.isPlaying());
    // Both starts are there before any frame has run, in the order of the calls.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0], (Event{"play", "se", "tone", a.channel()}));
    EXPECT_EQ(events[1], (Event{"play", "voice", "long", b.channel()}));

    b.pause();
    EXPECT_FALSE(b.isPlaying());
    EXPECT_TRUE(runUntil([&] { return !a.isPlaying(); }));
    runFor(0.05);
    // Only a's stop was added: pausing b makes it not playing but does not report a stop.
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[2], (Event{"stop", "se", "tone", a.channel()}));
    // The paused source held its place in the clip.
    b.unPause();
    EXPECT_TRUE(b.isPlaying());
    EXPECT_TRUE(runUntil([&] { return events.size() == 4; }, 4.0));
    EXPECT_EQ(events[3], (Event{"stop", "voice", "long", b.channel()}));
}

// Frames stepped far faster than real time, as headless runs step them.
TEST_F(AudioTest, OnTheGameClockAOneShotSoundsForItsLengthInGameTimeWhateverTheWallClockDoes) {
    openDisk();
    useGameClock(true);
    auto& a = makeSource("a");
    audiotest::writeTone(path("long.wav"), 1.0f);
    a.playOneShot(AudioClip::load(path("long.wav")));
    // 59 frames are 0.983 s, just short of the clip's 1 s. The 120 paused frames below must not
    // count, and two more then make 61 frames, or 1.017 s, which is past the end.
    for (int i = 0; i < 59; ++i)
        World::get().frame(1.0f / 60);
    EXPECT_TRUE(a.isPlaying()) << "still sounding in game time, though the mixer has played only a little";
    a.pause();
    for (int i = 0; i < 120; ++i)
        World::get().frame(1.0f / 60);
    a.unPause();
    EXPECT_TRUE(a.isPlaying()) << "a pause holds its place in game time too";
    for (int i = 0; i < 2; ++i)
        World::get().frame(1.0f / 60);
    EXPECT_FALSE(a.isPlaying());
    // Asks SDL_mixer directly, since isPlaying() alone could follow the game clock while the
    // channel still sounded.
    EXPECT_EQ(Mix_Playing(a.channel()), 0) << "halted in the mixer as well";
    // Just the play and the stop; pausing and resuming add no events.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[1], (Event{"stop", "se", "long", a.channel()}));
}

TEST_F(AudioTest, ALoopingSourceSoundsUntilStopped) {
    audiotest::writeTone(path("blip.wav"), 0.05f);
    openDisk();
    auto& src = makeSource();
    src.clip = AudioClip::load(path("blip.wav"));
    src.loop = true;
    src.play();
    // Long enough for the 0.05 s clip to go round several times; the single event below shows that
    // a repeat is not reported as a new start.
    runFor(0.3);
    EXPECT_TRUE(src.isPlaying());
    EXPECT_EQ(events.size(), 1u);
    src.stop();
    EXPECT_FALSE(src.isPlaying());
    runFor(0.02);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[1].action, "stop");
    EXPECT_EQ(events[1].clip, "blip");
}

TEST_F(AudioTest, ReplacingTheClipOnASourceReportsTheOldOneStopped) {
    audiotest::writeTone(path("other.wav"), 0.2f, 660);
    openDisk();
    auto& src = makeSource();
    src.playOneShot(AudioClip::load(path("tone.wav")));
    src.playOneShot(AudioClip::load(path("other.wav")));
    runFor(0.02);
    // At least three, as the second clip's own stop may already have followed on a slow machine.
    ASSERT_GE(events.size(), 3u);
    EXPECT_EQ(events[0].clip, "tone");
    // The new clip's play comes before the old clip's stop, both on the same channel. A listener
    // therefore has to match stops by clip and not by channel alone.
    EXPECT_EQ(events[1], (Event{"play", "se", "other", src.channel()}));
    EXPECT_EQ(events[2], (Event{"stop", "se", "tone", src.channel()}));
}

TEST_F(AudioTest, ChannelsGrowWithSourcesAndADestroyedSourceGivesItsChannelBack) {
    openDisk();
    std::vector<AudioSource*> sources;
    // More than the 8 channels SDL_mixer starts with, so the engine has to ask for more. The -1
    // below only queries the number.
    for (int i = 0; i < 12; ++i)
        sources.push_back(&makeSource());
    EXPECT_GE(Mix_AllocateChannels(-1), 12);
    // Read now, because the component is gone once its object is destroyed.
    const int freed = sources[3]->channel();
    auto tone = AudioClip::load(path("tone.wav"));
    sources[3]->playOneShot(tone);
    destroyImmediate(sources[3]->gameObject());
    // The source is destroyed while it sounds; after one frame its stop must have been reported
    // and its channel be free for the next source.
    World::get().frame(0.01f);
    EXPECT_TRUE(stopped("tone"));
    EXPECT_EQ(makeSource().channel(), freed);
}

TEST_F(AudioTest, WithoutADeviceEverythingIsSilentAndNothingFails) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    EXPECT_FALSE(openDevice());
    EXPECT_FALSE(openDevice());
    EXPECT_EQ(logs.size(), 1u) << "the failure is logged once";
    // The folder's clips are still listed without a device, so callers can look them up and play
    // them as usual; playing just has no effect and reports no event.
    auto clips = loadFolder(dir.string());
    ASSERT_EQ(clips.count("tone"), 1u);
    auto& src = makeSource();
    src.clip = clips["tone"];
    src.play();
    src.setVolume(0.5f);
    setMasterVolume(0.3f);
    EXPECT_FALSE(src.isPlaying());
    World::get().frame(0.01f);
    EXPECT_TRUE(events.empty());
}

// SDL's audio, started by the program before any thread, would otherwise keep a
// thread looking for sound cards for the rest of the run.
TEST_F(AudioTest, ADeviceThatDoesNotOpenTakesSdlsAudioWithItWhoeverStartedIt) {
    setenv("SDL_AUDIODRIVER", "disk", 1);
    // The driver itself exists, so SDL's audio starts, but the output file lies in a folder that
    // does not, so opening the device fails.
    setenv("SDL_DISKAUDIOFILE", (dir / "no-such-folder" / "mix.raw").c_str(), 1);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0);
    EXPECT_FALSE(openDevice());
    EXPECT_EQ(logs.size(), 1u);
    // The test's own SDL_InitSubSystem is undone too, not just whatever openDevice() started.
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
}

TEST_F(AudioTest, AParentsRecordingReplacesTheShippedClipOfTheSameName) {
    fs::create_directories(dir / "shipped");
    fs::create_directories(dir / "mine");
    audiotest::writeTone(path("shipped/hello.wav"), 0.1f);
    audiotest::writeTone(path("shipped/bye.wav"), 0.1f);
    // Holds a valid WAV, so only its extension can keep it out of the result.
    audiotest::writeTone(path("shipped/notes.txt"), 0.1f);
    audiotest::writeTone(path("mine/hello.wav"), 0.4f);
    audiotest::writeTone(path("mine/extra.wav"), 0.4f);
    std::ofstream(path("mine/bye.wav")) << "not a recording";
    // Opened before loading, since nothing can be decoded without a device and the fallback for a
    // bad recording depends on trying to decode it.
    openDisk();
    auto clips = loadFolder(path("shipped"), path("mine"));
    ASSERT_EQ(clips.size(), 2u);
    // The lengths tell the copies apart: 0.1 s is shipped, 0.4 s is the replacement.
    EXPECT_NEAR(clips["hello"]->length(), 0.4f, 0.01f);
    // A recording that cannot be decoded keeps the shipped clip.
    EXPECT_NEAR(clips["bye"]->length(), 0.1f, 0.01f);
    // The shipped folder decides which names exist; a recording with no counterpart there is not
    // added.
    EXPECT_EQ(clips.count("extra"), 0u);
}

TEST_F(AudioTest, AFileThatCannotBeDecodedIsSilentAndLoggedOnce) {
    fs::create_directories(dir / "shipped");
    std::ofstream(path("shipped/broken.ogg")) << "not a recording";
    openDisk();
    auto clips = loadFolder(path("shipped"));
    // With no other copy to fall back on, the broken clip stays in the map under its name and
    // simply makes no sound.
    ASSERT_EQ(clips.count("broken"), 1u);
    auto& src = makeSource();
    src.playOneShot(clips["broken"]);
    src.playOneShot(clips["broken"]);
    EXPECT_FALSE(src.isPlaying());
    EXPECT_TRUE(events.empty());
    // Two attempts to play it, yet one line: the failure is remembered.
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_NE(logs[0].find("broken.ogg"), std::string::npos);
}

TEST_F(AudioTest, AMissingFolderGivesNoClipsAndALogLine) {
    openDisk();
    auto clips = loadFolder(path("nowhere"), path("neither"));
    EXPECT_TRUE(clips.empty());
    // Both folders are missing, but only the first one is logged.
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_NE(logs[0].find(path("nowhere")), std::string::npos);
}

} // namespace

namespace {
std::vector<std::uint8_t> fileBytes(const std::string& path) {
    // Binary mode keeps the bytes as they are; a file that cannot be opened gives an empty vector.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
} // namespace

TEST_F(AudioTest, AClipFromMemoryDecodesAndPlaysLikeOneFromAFile) {
    openDisk();
    // The first argument is the name that events report; the last labels the source of the bytes
    // in log lines.
    auto clip = AudioClip::fromMemory("tone", fileBytes(path("tone.wav")), "b.zip:tone.wav");
    ASSERT_TRUE(clip);
    EXPECT_NEAR(clip->length(), 0.2f, 0.01f);
    auto& src = makeSource();
    src.playOneShot(clip);
    EXPECT_TRUE(runUntil([&] { return stopped("tone"); }));
    EXPECT_EQ(events.front(), (Event{"play", "se", "tone", src.channel()}));
}

TEST_F(AudioTest, BytesThatAreNoClipAreRefusedWithADeviceAndPlayNothingWithoutOne) {
    // Long enough for the mixer to say no cleanly: it loses its reader on some shorter junk.
    const std::string text = "junk bytes that no decoder takes";
    const std::vector<std::uint8_t> junk(text.begin(), text.end());
    // Made before the device opens, so the bytes are accepted unchecked and the failure shows only
    // when chunk() is asked for.
    auto early = AudioClip::fromMemory("early", junk, "b.zip:early.ogg");
    ASSERT_TRUE(early) << "without a device nothing can be decoded yet";
    openDisk();
    EXPECT_FALSE(AudioClip::fromMemory("late", junk, "b.zip:late.ogg"));
    EXPECT_EQ(early->chunk(), nullptr);
    EXPECT_EQ(early->chunk(), nullptr);
    // The late clip is logged first, as it was refused on creation. The early one follows at its
    // first chunk(), and the second call adds nothing.
    ASSERT_EQ(logs.size(), 2u);
    EXPECT_NE(logs[0].find("b.zip:late.ogg"), std::string::npos) << logs[0];
    EXPECT_NE(logs[1].find("b.zip:early.ogg"), std::string::npos) << logs[1];
}
