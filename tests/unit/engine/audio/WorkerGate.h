#pragma once
// Holds the background worker: the jobs queued after close() wait until release(),
// so that a test can see what decodes on its own thread meanwhile.
#include <future>

#include "engine/core/Background.h"

namespace audiotest {

class WorkerGate {
public:
    ~WorkerGate() { release(); }
    void close() {
        open_ = std::promise<void>();
        engine::background::run([f = open_.get_future().share()] { f.wait(); });
        closed_ = true;
    }
    void release() {
        if (closed_) open_.set_value();
        closed_ = false;
    }

private:
    std::promise<void> open_;
    bool closed_ = false;
};

} // namespace audiotest
