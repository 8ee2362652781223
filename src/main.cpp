// The toy's entry point: the engine's application runs the launch sequence once,
// then the splash scene.
#include <cerrno>
#include <cstdlib>

#include "content/Content.h"
#include "engine/app/Application.h"
#include "engine/services/Camera.h"
#include "engine/services/SystemLanguage.h"
#include "game/frame/libInit.h"
#include "game/settings/paramDat.h"
#include "game/settings/paramSave.h"

namespace {

bool parseInt(const std::string& text, long& out) {
    errno = 0;
    char* end = nullptr;
    out = std::strtol(text.c_str(), &end, 10);
    return errno == 0 && end != text.c_str() && *end == '\0';
}

// --set SLOT=VALUE: a saved slot, as if a parent had chosen it, so only values a
// parent could choose.
bool setSlot(const std::string& slot, const std::string& value) {
    long s = 0, v = 0;
    if (!parseInt(slot, s) || !parseInt(value, v)) return false;
    if (s < 0 || s >= paramSave::all_max || v < INT32_MIN || v > INT32_MAX) return false;
    const auto dno = static_cast<paramSave::DAT>(s);
    if (!paramSave::valid(dno, static_cast<int>(v))) return false;
    paramSave::dSet(dno, static_cast<int>(v));
    return true;
}

} // namespace

int main(int argc, char** argv) {
    engine::GameHooks hooks;
    hooks.registerContent = content::registerAll;
    hooks.launch = [] {
        engine::services::setLanguageOverride(engine::Application::options().lang);
        libInit::LoadManagerScene();
        // For an elevator entered directly, as the title's camera button would leave it:
        // the mode on and the cameras counted. The title clears the mode at its start.
        paramDat::mode_camera = engine::Application::options().cameraMode == "on";
        if (paramDat::mode_camera)
            paramDat::cameraNum_Set(int(engine::services::Camera::get().deviceCount()));
    };
    hooks.firstScene = "SceneSplash";
    hooks.setSlot = setSlot;
    return engine::Application::run(argc, argv, hooks);
}
