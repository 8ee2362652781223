#pragma once
// What the fuzz targets share: a broken property aborts with a line saying which,
// so libFuzzer keeps the input as a crash; and quiet logs, since stderr at every
// damaged input would cost most of the run.
#include <cstdio>
#include <cstdlib>

#include "engine/core/Log.h"

#define FUZZ_CHECK(cond)                                                                                     \
    do {                                                                                                     \
        if (!(cond)) {                                                                                       \
            std::fprintf(stderr, "%s:%d: property broken: %s\n", __FILE__, __LINE__, #cond);                 \
            std::abort();                                                                                    \
        }                                                                                                    \
    } while (0)

namespace fuzz {
/// Silences the log's stderr once; listeners (none here) still hear every line.
inline bool quietLog() {
    engine::log::setStderrEnabled(false);
    return true;
}
} // namespace fuzz
