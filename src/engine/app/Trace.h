#pragma once
// The run's trace: JSON Lines, each with "t" (seconds since launch), "frame" and
// "ev". While open it listens to the engine log, the mixer and the scene loads.
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"

namespace engine {

class Trace {
public:
    Trace();
    ~Trace();
    Trace(const Trace&) = delete;
    Trace& operator=(const Trace&) = delete;

    /// Starts writing to `path` and listening; false, with a log line, when the file
    /// cannot be made. A closed trace drops every line.
    bool open(const std::string& path);
    bool isOpen() const;
    /// Writes what is buffered and stops listening.
    void close();

    /// The time and frame number stamped on the lines from now on.
    void setClock(double seconds, long frame);

    /// Adds "t", "frame" and "ev" in front of `fields` and writes the line.
    void write(const std::string& ev, const nlohmann::ordered_json& fields);
    /// A touch at a design point; action is "down", "move" or "up".
    void touch(const std::string& action, int finger, Vec2 design);
    /// "back", "pause" or "resume".
    void key(const std::string& action);
    void dump(const std::string& label);

private:
    struct Sink;
    std::shared_ptr<Sink> sink_;
    int logToken_ = 0;
};

} // namespace engine
