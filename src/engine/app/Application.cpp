#include "engine/app/Application.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iterator>

#include "engine/app/DesignSpace.h"
#include "engine/app/EventPump.h"
#include "engine/app/Host.h"
#include "engine/app/Input.h"
#include "engine/app/LockNotice.h"
#include "engine/app/ParentsConfig.h"
#include "engine/app/Paths.h"
#include "engine/app/Prefs.h"
#include "engine/app/Preload.h"
#include "engine/app/QuitSignal.h"
#include "engine/app/ScriptPlayer.h"
#include "engine/app/Utf8Locale.h"
#include "engine/audio/Audio.h"
#include "engine/audio/MixerLibrary.h"
#include "engine/core/Assert.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/services/Camera.h"
#include "engine/services/DialogBackends.h"
#include "engine/services/Share.h"
#include "engine/services/SystemLanguage.h"
#include "engine/services/UrlOpener.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/Fonts.h"
#include "engine/ui/Screenshot.h"
#include "engine/ui/Texture.h"

namespace engine {
namespace {

constexpr double kHeadlessDt = 1.0 / 60.0;
constexpr int kBadUsage = 2;
constexpr int kPlatformFailed = 1;
constexpr int kInvariantBroken = 3;

Options& currentOptions() {
    static Options o;
    return o;
}
bool quitRequested = false;
// In the child lock a refused quit is logged once per kind, not at every press.
void refusedInLock(bool& said, const char* what) {
    if (!said) log::debug(std::string("child lock: ") + what + " does not quit");
    said = true;
}

int badUsageOf(const AppIdentity& program, const std::string& message) {
    std::fprintf(stderr, "%s: %s\n", program.name.c_str(), message.c_str());
    return kBadUsage;
}

// One start-up mark for the benchmarks: its name and the monotonic clock's seconds,
// which the launching benchmark reads on the same clock.
void mark(const char* name) {
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    std::fprintf(stderr, "mark %s %.6f\n", name, std::chrono::duration<double>(now).count());
    std::fflush(stderr);
}

// Whether the calling thread is the process's only one (Linux lists each in
// /proc/self/task; where there is no such folder, taken as so).
[[maybe_unused]] bool onlyThread() {
    std::error_code error;
    std::filesystem::directory_iterator tasks("/proc/self/task", error);
    return error || std::distance(tasks, std::filesystem::directory_iterator()) <= 1;
}

// Whether the list draws pixels read from an image file (an atlas page).
bool drawsFilePixels(const ui::DrawList& list) {
    const auto& commands = list.commands();
    return std::any_of(commands.begin(), commands.end(),
                       [](const ui::DrawCommand& c) { return c.texture && c.texture->fileBacked(); });
}

// SDL's drivers of last resort, which it picks by itself where no display answers:
// a window there is seen by nobody, and a run in window mode would go on for ever
// unseen. Asked for by name (SDL_VIDEODRIVER) they are meant.
bool noDisplay(const char* driver, bool named) {
    if (named || !driver) return !driver;
    const std::string d = driver;
    return d == "offscreen" || d == "dummy";
}

// Whether the list shows more than a flat colour over the screen `size` (a splash's
// card that enters by animation is still off the screen in its first frames).
bool showsSomething(const ui::DrawList& list, Size size) {
    const auto& commands = list.commands();
    return std::any_of(commands.begin(), commands.end(), [&](const ui::DrawCommand& c) {
        if (c.vertices.empty() || c.color.a * 255 < 0.5f) return false;
        float x0 = c.vertices[0].pos.x, x1 = x0, y0 = c.vertices[0].pos.y, y1 = y0;
        for (const ui::Vertex& v : c.vertices) {
            x0 = std::min(x0, v.pos.x), x1 = std::max(x1, v.pos.x);
            y0 = std::min(y0, v.pos.y), y1 = std::max(y1, v.pos.y);
        }
        const bool onScreen = x1 > 0 && y1 > 0 && x0 < float(size.w) && y0 < float(size.h);
        const bool backdrop = !c.texture && x0 <= 0 && y0 <= 0 && x1 >= float(size.w) && y1 >= float(size.h);
        return onScreen && !backdrop;
    });
}

// The coming frame's time as World will count it.
double frameDelta(double dt) { return std::clamp(dt, 0.0, double(Time::kMaxDelta)); }

} // namespace

// ---------------------------------------------------------------- entry

int Application::run(int argc, char** argv, const AppIdentity& identity, const GameHooks& hooks) {
    ParsedCommandLine parsed = parseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.error.empty()) return badUsageOf(identity, parsed.error);
    if (parsed.options.help) {
        std::fputs(usage(identity).c_str(), stdout);
        return 0;
    }
    if (parsed.options.version) {
        std::printf("%s\n", versionLine(identity).c_str());
        return 0;
    }
    paths::setIdentity(identity);
    // Shared with the loop: in a browser the frames run after this function returned.
    auto app = std::make_shared<Application>(std::move(parsed.options), identity, hooks);
    if (int code = app->start(); code != 0) return code;
    return host::runMainLoop(app->mainLoop(app));
}

const Options& Application::options() { return currentOptions(); }
void Application::requestQuit() {
    static bool said = false;
    if (currentOptions().kiosk) return refusedInLock(said, "the back key");
    if (!host::mayEnd()) {
        static bool told = false;
        if (!told) log::debug("the back key: a page cannot close itself; the toy plays on");
        told = true;
        return;
    }
    quitRequested = true;
}

// SDL's quit: the window manager's close.
void Application::quit() {
    static bool said = false;
    if (options_.kiosk) return refusedInLock(said, "the window's close");
    quitting_ = true;
}

Application::Application(Options options, const AppIdentity& identity, const GameHooks& hooks)
    : options_(std::move(options)), identity_(identity), hooks_(hooks) {
    currentOptions() = options_;
    std::stable_sort(options_.screenshots.begin(), options_.screenshots.end(),
                     [](const TimedShot& a, const TimedShot& b) { return a.at < b.at; });
}

Application::~Application() = default;

int Application::badUsage(const std::string& message) const { return badUsageOf(identity_, message); }

// ---------------------------------------------------------------- start

int Application::start() {
    if (options_.debugLog) log::setDebugEnabled(true);
    if (options_.seed) random::seed(*options_.seed);
    if (!options_.script.empty()) {
        ParsedScript script = loadScript(options_.script);
        if (!script.error.empty()) return badUsage(script.error);
        script_ = std::make_unique<ScriptPlayer>(std::move(script.commands), *this);
    }
    if (!options_.trace.empty() && !trace_.open(options_.trace))
        return badUsage("--trace: cannot write " + options_.trace);
    if (options_.fixedDt && *options_.fixedDt > double(Time::kMaxDelta)) {
        char text[160];
        std::snprintf(text, sizeof text,
                      "--fixed-dt %g: a frame advances at most %.3f s; each frame counts that",
                      *options_.fixedDt, double(Time::kMaxDelta));
        log::warning(text);
    }
    if (!options_.dataDir.empty()) paths::setUserData(options_.dataDir);
    // A parent's standing choices; the command line goes before them.
    const ParentsConfig config = readParentsConfig(paths::userData() + "/config.ini");
    options_.kiosk = options_.kiosk || config.kiosk;
    if (!options_.kiosk) lockRefused_ = config.lockRefused;
    if (options_.lang.empty()) options_.lang = config.lang;
    currentOptions().kiosk = options_.kiosk;
    currentOptions().lang = options_.lang;
    if (!options_.lang.empty()) services::setLanguageOverride(options_.lang);
    if (options_.kiosk) log::info("child lock on");
    services::UrlOpener::setChildLock(options_.kiosk);
    if (options_.checkInvariants && !hooks_.checkInvariants)
        log::warning("--check-invariants: this program has no rules to check; the run goes on unchecked");
    if (!paths::assetsFound()) {
        log::error("no assets folder: the program's share/" + identity_.shareFolder + " is missing (" +
                   identity_.assetsEnvVar + " names another); cannot start");
        return kPlatformFailed;
    }
    if (int code = startSdl(); code != 0) return code;
    readAhead();
    if (int code = startPlatform(); code != 0) return code;
    return startGame();
}

void Application::readAhead() {
    // The settings and the atlas indexes parse while the screen opens.
    Prefs::get().readAhead(paths::userData());
    preload::readAhead();
    // fontconfig reads its configuration while the screen and the game start (or the
    // files it found last time are still there).
    if (!options_.headless || options_.renderEveryFrame)
        ui::fonts::prepareAhead(paths::userData() + "/fonts.cache");
}

int Application::startSdl() {
    const bool driverNamed = std::getenv("SDL_VIDEODRIVER") != nullptr;
    if (options_.headless) {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 0); // tests choose "disk" to hear the mix
    }
    // The mouse then arrives as finger 0, so the game reads touches only.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "1");
    nameTheProgram();
    if (options_.kiosk) lockHints();
    ENGINE_ASSERT(onlyThread(), "a thread runs while SDL starts, which may fork");
    utf8locale::ensureForMessageBoxes();
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        log::error(std::string("cannot start SDL: ") + SDL_GetError());
        return kPlatformFailed;
    }
    if (!options_.headless && noDisplay(SDL_GetCurrentVideoDriver(), driverNamed)) {
        log::error("no display to open the window on (DISPLAY and WAYLAND_DISPLAY name none that answers); "
                   "--headless runs without a window");
        SDL_Quit();
        return kPlatformFailed;
    }
    // A hang-up, an interrupt or a shutdown ends the run as cleanly as a quit, with the
    // settings saved, in the child lock too (which refuses SDL's quit).
    quitsignal::install();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        log::error(std::string("no audio: ") + SDL_GetError() + "; the game plays silently");
    return 0;
}

void Application::nameTheProgram() const {
    // The class ties the window to its desktop entry (StartupWMClass, the Wayland app
    // id); SDL reads it from the environment when its video starts, and a class the
    // user set there stays. The name is what the sound settings and the screen saver's
    // inhibition show.
    if (!identity_.windowClass.empty()) {
        setenv("SDL_VIDEO_X11_WMCLASS", identity_.windowClass.c_str(), 0);
        setenv("SDL_VIDEO_WAYLAND_WMCLASS", identity_.windowClass.c_str(), 0);
    }
    SDL_SetHint(SDL_HINT_APP_NAME, identity_.titleIn(services::systemLanguage()).c_str());
}

int Application::startPlatform() {
    if (!display_.open(options_, identity_.titleIn(services::systemLanguage()))) return kPlatformFailed;
    Screen::setSize(display_.screenSize().w, display_.screenSize().h);
    // Headless frames are not paced: sounds follow the game's clock, not the wall's,
    // and a recorded mix holds the frames back to its own pace.
    audio::useGameClock(options_.headless);
    audio::paceToRecording(options_.headless);
    audio::openDeviceOnFirstUse();
    services::Camera::install(services::Camera::forOption(options_.camera, options_.headless));
    startServices();
    if (!lockRefused_.empty()) showLockRefused(lockRefused_);
    pump_ = std::make_unique<EventPump>(*this);
    return 0;
}

void Application::startServices() {
    using namespace services;
    Dialog::setListener(
        {[this](const DialogRequest& r) {
             trace_.write("dialog", {{"title", r.title}, {"message", r.message}, {"buttons", r.buttons}});
         },
         [this](const DialogRequest& r, int answer) {
             const std::string said = answer >= 0 && answer < int(r.buttons.size()) ? r.buttons[answer]
                                      : answer == Dialog::kCancelled                ? "cancelled"
                                                                                    : "not shown";
             trace_.write("dialog_answer", {{"answer", said}});
         }});
    Camera::setListener([this](const std::string& action, const std::string& device) {
        trace_.write("camera", {{"action", action}, {"device", device}});
    });
    if (options_.headless) {
        Dialog::install(makeRecordingDialog());
        UrlOpener::install(makeRecordingUrlOpener([this](const std::string& url) {
            trace_.write("url", {{"url", url}});
        }));
        Share::install(makeRecordingShare([this](const ShareItem& item) {
            trace_.write("share", {{"text", item.text}, {"link", item.link}, {"image", item.image}});
        }));
    } else {
        Dialog::install(makePlatformDialog());
        UrlOpener::install(makePlatformUrlOpener());
        Share::install(makeDesktopShare());
    }
    ui::setScreenshotTaker([this](const std::string& path) { pendingShots_.push_back(path); });
}

int Application::startGame() {
    if (hooks_.registerContent) hooks_.registerContent();
    // The atlases first, which need no settings, so that the settings' reading ahead
    // has had longer.
    preload::start(!options_.headless || options_.renderEveryFrame);
    Prefs::get().open(paths::userData());
    if (hooks_.launch) hooks_.launch();
    if (!display_.setLogicalSize({Screen::width(), Screen::height()})) return kPlatformFailed;
    for (const SlotSetting& s : options_.slots) {
        if (!hooks_.setSlot) return badUsage("--set: this program has no saved slots");
        if (!hooks_.setSlot(s.slot, s.value))
            return badUsage("--set " + s.slot + "=" + s.value + ": not a valid slot and value");
    }
    if (!options_.slots.empty() && hooks_.slotsSet)
        if (std::string problem = hooks_.slotsSet(); !problem.empty()) return badUsage("--set: " + problem);
    const std::string first = options_.startScene.empty() ? hooks_.firstScene : options_.startScene;
    if (!first.empty()) {
        if (!World::get().hasScene(first)) return badUsage("--start-scene: no scene named " + first);
        World::get().loadScene(first);
    }
    firstScene_ = first;
    World::get().addSystem(Phase::Render, [this] { renderPhase(); });
    return 0;
}

// ---------------------------------------------------------------- frames

host::MainLoop Application::mainLoop(const std::shared_ptr<Application>& self) {
    host::MainLoop loop;
    loop.frame = [self](double dt) { return self->frame(dt); };
    loop.finish = [self] {
        self->shutdown();
        return self->exitCode_;
    };
    loop.frameRate = [] { return Screen::targetFrameRate(); };
    loop.pageHidden = [self](bool hidden) { self->pageHidden(hidden); };
    loop.paced = !options_.headless;
    loop.fixedDt = options_.fixedDt;
    loop.firstDt = kHeadlessDt;
    return loop;
}

bool Application::frame(double dt) {
    if (quitting_ || quitRequested || quitsignal::received()) return false;
    step(dt);
    return !timeIsUp();
}

void Application::step(double dt) {
    frameTime_ = Time::unscaledTime() + frameDelta(dt);
    trace_.setClock(frameTime_, Time::frameCount() + 1);
    pump_->poll();
    if (script_) script_->fire(frameTime_);
    if (options_.kiosk && quitGesture_.frame(frameTime_)) {
        log::info("child lock: the adult's gesture; quitting");
        quitting_ = true;
    }
    if (options_.kiosk) lockKeeper_.frame(display_.window(), frameTime_, !services::Dialog::get().isOpen());
    Input::beginFrame();
    // The first scene becomes active at the end of the launch's frame.
    const bool firstSceneUp = firstScene_.empty() || World::get().activeScene()->name() == firstScene_;
    World::get().frame(float(dt));
    if (options_.checkInvariants && hooks_.checkInvariants) checkInvariants();
    for (const std::string& label : pendingDumps_)
        trace_.dump(label);
    pendingDumps_.clear();
    if (presentPending_) {
        display_.present();
        if (options_.marks) markPresented(firstSceneUp);
    }
    presentPending_ = false;
    // Before the mixer's libraries load: the decoders' threads start now.
    if (firstSceneUp) preload::decodePages();
    audioDue_ = audioDue_ || firstSceneUp;
    if (audioDue_ && !audioStarted_) startAudio();
}

// The mixer's many libraries load once the first scene's first frame is up, and the
// device opens at the first frame after that (or at the first sound, which waits for
// them). Not sooner: while a library loads no thread can start, and the start starts
// several (fonts, texts, SDL's, the decoders').
void Application::startAudio() {
    audio::library::loadAhead();
    if (!audio::library::ready()) return;
    audio::openDevice();
    audioStarted_ = true;
}

void Application::checkInvariants() {
    const std::string broken = hooks_.checkInvariants();
    if (broken.empty()) return;
    log::error("invariant broken at frame " + std::to_string(Time::frameCount()) + ": " + broken +
               "; the run ends");
    exitCode_ = kInvariantBroken;
    quitting_ = true;
}

void Application::markPresented(bool firstSceneUp) {
    if (!firstSceneUp) return;
    if (!markedFrame_) mark("frame");
    markedFrame_ = true;
    if (!markedShown_ && drewSomething_) mark("shown");
    markedShown_ = drewSomething_;
    if (!markedContent_ && ui::Texture::filesResident()) mark("content");
    markedContent_ = markedContent_ || ui::Texture::filesResident();
    if (!markedDecoded_ && preload::finished()) mark("decoded");
    markedDecoded_ = markedDecoded_ || preload::finished();
}

bool Application::timeIsUp() const {
    if (options_.frames && Time::frameCount() >= *options_.frames) return true;
    return options_.seconds && Time::unscaledTime() + Time::kInstantSlack >= *options_.seconds;
}

// Runs in the frame's render phase, so end-of-frame work sees a drawn frame.
void Application::renderPhase() {
    const Size logical{Screen::width(), Screen::height()};
    if (logical.w != display_.logicalSize().w || logical.h != display_.logicalSize().h) {
        display_.setLogicalSize(logical);
        redraw_ = true;
    }
    while (nextTimedShot_ < options_.screenshots.size() &&
           options_.screenshots[nextTimedShot_].at <= frameTime_ + Time::kInstantSlack)
        pendingShots_.push_back(options_.screenshots[nextTimedShot_++].file);
    // The software renderer is far too slow to draw every frame of a long test.
    const bool shows = !options_.headless || options_.renderEveryFrame;
    if (!shows && pendingShots_.empty()) return;
    ui::buildDrawList(drawList_);
    takeScreenshots(drawList_, logical);
    if (!shows) return;
    const std::uint64_t picture = drawList_.fingerprint();
    if (drewOnce_ && picture == lastPicture_ && !redraw_ && !options_.renderEveryFrame) return;
    // A first scene that draws pages has the others decode beside the one it draws.
    if (!preload::pagesQueued() && drawsFilePixels(drawList_)) preload::decodePages();
    display_.draw(drawList_);
    drewSomething_ = drewSomething_ || (options_.marks && showsSomething(drawList_, logical));
    lastPicture_ = picture;
    drewOnce_ = true;
    redraw_ = false;
    presentPending_ = true;
}

// Pictures of the logical screen, without the window's letterbox bars.
void Application::takeScreenshots(const ui::DrawList& list, Size size) {
    for (const std::string& file : pendingShots_)
        if (display_.screenshot(list, size, file)) trace_.write("screenshot", {{"file", file}});
    pendingShots_.clear();
}

// ---------------------------------------------------------------- events

void Application::touch(TouchAction action, int finger, Vec2 screen) {
    static const char* names[] = {"down", "move", "up"};
    switch (action) {
    case TouchAction::Down: Input::fingerDown(finger, screen); break;
    case TouchAction::Move: Input::fingerMove(finger, screen); break;
    case TouchAction::Up: Input::fingerUp(finger, screen); break;
    }
    trace_.touch(names[int(action)], finger, design::fromScreen(screen));
}

void Application::back() {
    Input::pressBack();
    trace_.key("back");
}

void Application::key(const std::string& name, bool down) {
    quitGesture_.key(name, down);
    if (name == "Escape" || name == "AC Back") {
        if (down) back();
        return;
    }
    if (down) {
        Input::keyDown(name);
    } else {
        Input::keyUp(name);
    }
    trace_.write("input", {{"action", down ? "key" : "keyup"}, {"key", name}});
}

void Application::dialog(bool yes) {
    const char* answer = yes ? "yes" : "no";
    trace_.write("input", {{"action", "dialog"}, {"answer", answer}});
    if (!services::Dialog::get().answerFromScript(yes))
        log::warning(std::string("script: 'dialog ") + answer + "' but no dialog of the harness is open" +
                     (yes ? "" : " with a second button") + "; ignored");
}

void Application::scene(const std::string& name) {
    trace_.write("input", {{"action", "scene"}, {"name", name}});
    if (!World::get().hasScene(name)) {
        log::warning("script: no scene named " + name + "; 'scene' ignored");
        return;
    }
    World::get().loadScene(name);
}

void Application::setPaused(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    trace_.key(paused ? "pause" : "resume");
    if (paused) {
        Input::cancelAll();
        quitGesture_.releaseAll();
    }
    lockKeeper_.windowChanged();
    World::get().notifyPause(paused);
}

// A page that is hidden may never come back: it pauses as a window that lost the
// focus does, and saves as a quit would.
void Application::pageHidden(bool hidden) {
    setPaused(hidden);
    if (hidden)
        Prefs::get().save();
    else
        redraw_ = true;
}

// ---------------------------------------------------------------- end

void Application::shutdown() {
    // The last chance for a change that earlier saves could not write: a quit that
    // loses it does not end as a success.
    if (!Prefs::get().save() && exitCode_ == 0) {
        log::error("preferences: not saved at the quit; the changes since the last good save are lost");
        exitCode_ = kPlatformFailed;
    }
    trace_.close();
    // Objects hold textures and sounds; let them go while renderer and mixer exist.
    World::reset();
    services::Camera::install(nullptr); // stops the capture threads
    services::Camera::setListener({});
    services::Dialog::install(nullptr); // lets go of a message box still open
    services::Dialog::setListener({});
    services::UrlOpener::install(nullptr);
    services::Share::install(nullptr);
    ui::setScreenshotTaker(nullptr);
    display_.close();
    ui::fonts::closeAll();
    TTF_Quit();
    audio::closeDevice();
    // Textures and clips still cached after this hold only plain memory.
    SDL_Quit();
}

} // namespace engine
