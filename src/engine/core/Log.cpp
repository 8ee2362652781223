/*
 * Sends each message to stderr and to the registered listeners, with separate conditions for the
 * two. The flags, the token counter and the listener map are shared by the whole process, and
 * reset restores all but the counter.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <map>

namespace engine::log {
namespace {
#ifdef NDEBUG
constexpr bool kDebugByDefault = false;
#else
constexpr bool kDebugByDefault = true;
#endif
bool debugOn = kDebugByDefault;
bool stderrOn = true;
int nextToken = 0;
// Built on first use, so a listener can be added during static initialisation of another source
// file.
std::map<int, Listener>& listeners() {
    static std::map<int, Listener> l;
    return l;
}
} // namespace

const char* levelName(LogLevel level) {
    switch (level) {
    case LogLevel::Debug: return "debug";
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
    }
    return "info";
}

void write(LogLevel level, const std::string& msg) {
    // Dropped debug lines reach no listener either, whereas info lines reach them even when stderr
    // stays quiet.
    if (level == LogLevel::Debug && !debugOn) return;
    const bool wrong = level == LogLevel::Warning || level == LogLevel::Error;
    if (stderrOn && (wrong || debugOn)) std::fprintf(stderr, "[%s] %s\n", levelName(level), msg.c_str());
    for (auto& [token, l] : listeners())
        l(level, msg);
}

bool debugEnabled() { return debugOn; }
void setDebugEnabled(bool on) { debugOn = on; }
void setStderrEnabled(bool on) { stderrOn = on; }

int addListener(Listener l) {
    listeners()[++nextToken] = std::move(l);
    return nextToken;
}
void removeListener(int token) { listeners().erase(token); }

// Tokens keep counting up, so a listener's owner that removes it late removes nothing.
void reset() {
    listeners().clear();
    debugOn = kDebugByDefault;
    stderrOn = true;
}

} // namespace engine::log
