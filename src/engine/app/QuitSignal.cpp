#include "engine/app/QuitSignal.h"

#include <csignal>

namespace engine::quitsignal {
namespace {

constexpr int kSignals[] = {SIGHUP, SIGINT, SIGTERM};

volatile std::sig_atomic_t arrived = 0;

void setAll(void (*handler)(int)) {
    struct sigaction action = {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    for (int s : kSignals)
        sigaction(s, &action, nullptr);
}

extern "C" void onQuitSignal(int signal) {
    if (arrived) {
        // Asked twice: what the first asked for did not happen in time.
        std::signal(signal, SIG_DFL);
        std::raise(signal);
        return;
    }
    arrived = 1;
}

} // namespace

void install() { setAll(onQuitSignal); }

bool received() { return arrived != 0; }

void reset() {
    setAll(SIG_DFL);
    arrived = 0;
}

} // namespace engine::quitsignal
