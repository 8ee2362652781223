// The desktop host: the frame loop runs here to its end, held to the frame rate by
// the Pacer, and a file written to the data folder is already stored.
#include "engine/app/Host.h"
#include "engine/app/Pacer.h"

namespace engine::host {

int runMainLoop(MainLoop loop) {
    Pacer pacer;
    double dt = loop.fixedDt.value_or(loop.firstDt);
    while (loop.frame(dt)) {
        if (!loop.paced) continue;
        const double real = pacer.wait(loop.frameRate ? loop.frameRate() : 60);
        if (!loop.fixedDt) dt = real;
    }
    return loop.finish ? loop.finish() : 0;
}

void persistUserData() {}

bool mayEnd() { return true; }

} // namespace engine::host
