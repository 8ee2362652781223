#pragma once
// The engine log. Every line goes to the listeners (the trace). On stderr, which is
// a parent's terminal, only what is wrong shows (warnings and errors), unless debug
// logging is on (debug builds or --debug-log): then info lines too. Debug lines exist
// only while debug logging is on.
#include <functional>
#include <string>

namespace engine {

enum class LogLevel { Debug, Info, Warning, Error };

namespace log {

void write(LogLevel level, const std::string& msg);
inline void debug(const std::string& msg) { write(LogLevel::Debug, msg); }
inline void info(const std::string& msg) { write(LogLevel::Info, msg); }
inline void warning(const std::string& msg) { write(LogLevel::Warning, msg); }
inline void error(const std::string& msg) { write(LogLevel::Error, msg); }

/// Whether this is a debug build, or debug logging was asked for.
bool debugEnabled();
void setDebugEnabled(bool on);
/// Whether lines are printed on stderr at all (on by default; listeners always hear them).
void setStderrEnabled(bool on);

using Listener = std::function<void(LogLevel, const std::string&)>;
/// Adds a listener; returns a token for removeListener.
int addListener(Listener l);
void removeListener(int token);

const char* levelName(LogLevel level);

/// Every listener removed, stderr on and debug lines as the build has them, as at start-up.
void reset();

} // namespace log
} // namespace engine
