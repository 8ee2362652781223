#pragma once
// Plays a parsed script: before each frame, the commands whose time the coming
// frame reaches go to the application as if they came from the platform.
#include <map>
#include <vector>

#include "engine/app/AppEvents.h"
#include "engine/app/Script.h"

namespace engine {

class ScriptPlayer {
public:
    ScriptPlayer(std::vector<ScriptCommand> commands, AppEvents& sink);

    /// Fires every command due at or before `now` (seconds since launch).
    void fire(double now);
    bool finished() const { return next_ == commands_.size(); }

private:
    void run(const ScriptCommand& c);
    /// The point in touch pixels; false when an @NAME object is not there.
    bool locate(const ScriptCommand& c, Vec2& screen) const;

    std::vector<ScriptCommand> commands_;
    std::size_t next_ = 0;
    AppEvents& sink_;
    std::map<int, Vec2> fingers_; // fingers down and where they are
};

} // namespace engine
