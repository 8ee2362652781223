/*
 * Carries a preview program from its command line to its one picture. Parsing offers each word to
 * the program's own handler first, start loads the manager scene on an emptied preferences folder,
 * frames advances the world, and finish draws what stands there. The name kept in program() ties
 * these together, since start and finish both derive the folder's path from it.
 */
#include "PreviewKit.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "content/Content.h"
#include "engine/app/Prefs.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/Screenshot.h"
#include "game/launch/libInit.h"
#include "game/settings/paramSave.h"

namespace preview {
namespace {

std::string& program() {
    static std::string name = "preview";
    return name;
}

std::filesystem::path scratch() { return std::filesystem::temp_directory_path() / program(); }

} // namespace

void usage(const std::string& why) {
    std::fprintf(stderr, "%s: %s\n", program().c_str(), why.c_str());
    std::exit(2);
}

const std::string& Option::value() {
    if (at_ + 1 >= args_.size()) usage(name_ + " needs a value");
    // at_ refers to the loop index in parseCommandLine, so taking a value also makes the loop skip
    // it; a second call would take the following word.
    return args_[++at_];
}

float Option::number() { return std::strtof(value().c_str(), nullptr); }

Slot Option::slot() {
    const std::string& v = value();
    const auto eq = v.find('=');
    if (eq == std::string::npos) usage(name_ + " wants SLOT=VALUE");
    // "12=3" gives {12, 3}; atoi reads a side without digits as 0.
    return {std::atoi(v.substr(0, eq).c_str()), std::atoi(v.substr(eq + 1).c_str())};
}

std::string parseCommandLine(const char* name, int argc, char** argv,
                             const std::function<bool(Option&)>& option) {
    program() = name;
    std::string out;
    const std::vector<std::string> args(argv + 1, argv + argc);
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        Option o(a, args, i);
        if (option(o)) continue;
        if (out.empty() && a.rfind("--", 0) != 0)
            out = a;
        else
            usage("unknown argument " + a);
    }
    if (out.empty()) usage("no output file");
    return out;
}

void start(int width, int height) {
    // A run ended by usage() never reaches finish, so its folder may remain; clear it before Prefs
    // opens there.
    std::filesystem::remove_all(scratch());
    std::filesystem::create_directories(scratch());
    engine::Prefs::get().open(scratch().string());
    engine::Screen::setSize(width, height);
    content::registerAll();
    libInit::LoadManagerScene();
}

void setSlots(const std::vector<Slot>& slots) {
    for (auto [slot, value] : slots)
        paramSave::dSet(static_cast<paramSave::DAT>(slot), value);
}

void frames(float seconds) {
    // Part frames round up: 0.02 s runs two frames, zero or less runs none.
    for (float t = 0; t < seconds; t += kDt)
        engine::World::get().frame(kDt);
}

int finish(const std::string& path) {
    engine::ui::DrawList list;
    engine::ui::buildDrawList(list);
    const bool ok = engine::ui::saveScreenshot(list, engine::Screen::width(), engine::Screen::height(), path);
    std::filesystem::remove_all(scratch());
    return ok ? 0 : 1;
}

} // namespace preview
