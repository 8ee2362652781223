#pragma once
// The program around the game: command line, window or headless target, audio,
// the preference store, the launch sequence and the frame loop
//   platform events -> input snapshot -> World::frame -> present -> wait for the next frame
// (the host runs the loop: Host.h).
// The game plugs in through GameHooks; engine code never knows the game.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/AppEvents.h"
#include "engine/app/AppIdentity.h"
#include "engine/app/CommandLine.h"
#include "engine/app/Display.h"
#include "engine/app/Host.h"
#include "engine/app/KioskLock.h"
#include "engine/app/Trace.h"
#include "engine/ui/DrawList.h"

namespace engine::ui {
class DrawList;
}

namespace engine {

class EventPump;
class ScriptPlayer;

struct GameHooks {
    /// Registers the scenes and templates.
    std::function<void()> registerContent;
    /// Runs once, before the first scene; reads Screen and asks for a resolution.
    std::function<void()> launch;
    /// The scene loaded after the launch (--start-scene overrides it).
    std::string firstScene;
    /// Stores a saved slot for --set; false when the slot or value is not valid.
    std::function<bool(const std::string& slot, const std::string& value)> setSlot;
    /// Runs once after every --set is stored: checks the slots that must agree and makes
    /// the game follow what was stored; one line naming the slots at fault, or empty.
    std::function<std::string()> slotsSet;
    /// With --check-invariants, runs after every frame: empty while the game's rules
    /// hold, otherwise one line naming the broken rule and what it saw.
    std::function<std::string()> checkInvariants;
};

class Application final : public AppEvents {
public:
    /// Runs the program named by `identity` to its end; returns the process exit code
    /// (2: bad command line or script, 1: the platform could not start, 3: a rule of
    /// --check-invariants broke).
    static int run(int argc, char** argv, const AppIdentity& identity, const GameHooks& hooks);
    /// The options of the running program (--lang, --camera … for the game).
    static const Options& options();
    /// Ends the run after the current frame (a clean quit: the preferences are saved).
    static void requestQuit();

    Application(Options options, const AppIdentity& identity, const GameHooks& hooks);
    ~Application() override;

    // AppEvents
    void touch(TouchAction action, int finger, Vec2 screen) override;
    void back() override;
    void key(const std::string& name, bool down) override;
    void setPaused(bool paused) override;
    void quit() override;
    void redraw() override {
        redraw_ = true;
        lockKeeper_.windowChanged();
    }
    void dump(const std::string& label) override { pendingDumps_.push_back(label); }
    void screenshot(const std::string& file) override { pendingShots_.push_back(file); }
    void dialog(bool yes) override;
    void scene(const std::string& name) override;

private:
    /// Everything up to the first frame; an exit code when the run cannot go on.
    int start();
    /// SDL's video, events and audio. It may fork (libdbus looks for a session bus when
    /// none is named), so it runs before the start-up threads: a child forked while
    /// another thread allocates can stop before its exec under the sanitizers'
    /// allocator, and SDL then waits on it for ever.
    int startSdl();
    /// The settings, the atlas indexes and the fonts, read on threads from here on.
    void readAhead();
    /// The screen, the sound device's first use, the camera and the services.
    int startPlatform();
    /// The window's class and the program's name for the platform; before SDL starts.
    void nameTheProgram() const;
    int startGame();
    /// The dialog, URL and share backends; headless runs record into the trace instead.
    void startServices();
    /// The frame loop the host runs; it holds `self` (this program) until its end.
    host::MainLoop mainLoop(const std::shared_ptr<Application>& self);
    /// One frame of the loop; false once the run has ended.
    bool frame(double dt);
    void step(double dt);
    /// The page was hidden or shown again between frames (a browser).
    void pageHidden(bool hidden);
    /// The game's rules after a frame (--check-invariants); a broken one ends the run.
    void checkInvariants();
    void renderPhase();
    void takeScreenshots(const ui::DrawList& list, Size size);
    bool timeIsUp() const;
    /// With --marks: the start-up marks the benchmarks time, once each.
    void markPresented(bool firstSceneUp);
    /// Loads the mixer, and opens the device once it has loaded (see the definition).
    void startAudio();
    void shutdown();
    /// Prints "<name>: message" on stderr; returns the exit code of a bad command line.
    int badUsage(const std::string& message) const;

    Options options_;
    AppIdentity identity_;
    QuitGesture quitGesture_; // read only in the child lock
    LockKeeper lockKeeper_;   // likewise
    GameHooks hooks_;
    Display display_;
    Trace trace_;
    std::unique_ptr<EventPump> pump_;
    std::unique_ptr<ScriptPlayer> script_;
    std::vector<std::string> pendingDumps_, pendingShots_;
    std::size_t nextTimedShot_ = 0;
    double frameTime_ = 0;  // seconds since launch of the frame being run
    ui::DrawList drawList_; // built anew every drawn frame in the storage of the last
    std::uint64_t lastPicture_ = 0;
    bool drewOnce_ = false;
    bool presentPending_ = false;
    std::string firstScene_;
    std::string lockRefused_; // why config.ini's lock is off, for the adult's notice
    bool markedFrame_ = false, markedShown_ = false, markedContent_ = false, markedDecoded_ = false;
    bool drewSomething_ = false; // with --marks: a presented picture showed more than a flat colour
    bool audioDue_ = false;      // the first scene's first frame has run: the mixer may load
    bool audioStarted_ = false;  // and the device has opened (or failed to)
    bool redraw_ = true;
    bool paused_ = false;
    bool quitting_ = false;
    int exitCode_ = 0;
};

} // namespace engine
