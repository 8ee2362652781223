#include "engine/app/ScriptPlayer.h"

#include "engine/app/DesignSpace.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/Collider.h"

namespace engine {
ScriptPlayer::ScriptPlayer(std::vector<ScriptCommand> commands, AppEvents& sink)
    : commands_(std::move(commands)), sink_(sink) {}

// Times are decimal text; a frame that lands a hair before one still counts.
void ScriptPlayer::fire(double now) {
    // Stops at the first command not yet due, so the list must be in time order. A frame that
    // jumps from 1.0 to 1.5 s fires a down at 1.2 and its up at 1.3 in one call, in that order.
    while (next_ < commands_.size() && commands_[next_].at <= now + Time::kInstantSlack)
        run(commands_[next_++]);
}

bool ScriptPlayer::locate(const ScriptCommand& c, Vec2& screen) const {
    const ScriptPoint& p = c.point;
    switch (p.space) {
    case ScriptPoint::Space::Design: screen = design::toScreen(p.xy); return true;
    case ScriptPoint::Space::Screen: screen = design::fromTopLeftPixels(p.xy); return true;
    case ScriptPoint::Space::Object:
        // Looked up as the command fires, so a moving object is touched where it is now.
        if (GameObject* o = World::get().findByName(p.name)) {
            screen = ui::Camera::worldToScreen(design::worldCentre(*o));
            return true;
        }
        log::warning("script line " + std::to_string(c.line) + ": no active object named " + p.name +
                     "; the touch is skipped");
        return false;
    }
    return false;
}

void ScriptPlayer::run(const ScriptCommand& c) {
    using Kind = ScriptCommand::Kind;
    switch (c.kind) {
    case Kind::Down:
    case Kind::Move: {
        Vec2 screen;
        if (!locate(c, screen)) return;
        const bool isDown = c.kind == Kind::Down;
        if (!isDown && !fingers_.count(c.finger)) return;
        fingers_[c.finger] = screen;
        sink_.touch(isDown ? TouchAction::Down : TouchAction::Move, c.finger, screen);
        return;
    }
    case Kind::Up: {
        auto it = fingers_.find(c.finger);
        if (it == fingers_.end()) return;
        sink_.touch(TouchAction::Up, c.finger, it->second);
        fingers_.erase(it);
        return;
    }
    case Kind::Back: sink_.back(); return;
    case Kind::Pause: sink_.setPaused(true); return;
    case Kind::Resume: sink_.setPaused(false); return;
    case Kind::Dump: sink_.dump(c.text); return;
    case Kind::Screenshot: sink_.screenshot(c.text); return;
    case Kind::Dialog: sink_.dialog(c.text == "yes"); return;
    case Kind::Scene: sink_.scene(c.text); return;
    case Kind::KeyDown:
    case Kind::KeyUp: sink_.key(c.text, c.kind == Kind::KeyDown); return;
    }
}

} // namespace engine
