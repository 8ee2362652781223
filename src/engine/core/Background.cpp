#include "engine/core/Background.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/core/World.h"

// A browser build without threads has no worker: content decodes on first use.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
#define ELEVATOR_NO_THREADS 1
#endif

namespace engine::background {
namespace {

bool workerGone = false; // set once the worker was destroyed at exit
std::atomic<bool> stopAsked{false};

struct Worker {
    std::mutex m;
    std::condition_variable wake, idle;
    std::deque<std::function<void()>> jobs;
    std::vector<void (*)()> atExit;
    bool working = false; // a job is running
    bool stopping = false;
#ifndef ELEVATOR_NO_THREADS
    std::thread thread;
#endif

    ~Worker() {
        stop();
        workerGone = true;
    }

    void loop() {
        std::unique_lock<std::mutex> lock(m);
        for (;;) {
            wake.wait(lock, [this] { return stopping || !jobs.empty(); });
            if (stopping) break;
            std::function<void()> job = std::move(jobs.front());
            jobs.pop_front();
            working = true;
            lock.unlock();
            job();
            job = nullptr; // what it held goes before the worker reports idle
            lock.lock();
            working = false;
            if (jobs.empty()) idle.notify_all();
        }
        const std::vector<void (*)()> hooks = atExit;
        lock.unlock();
        for (auto fn : hooks)
            fn();
    }

    void stop() {
#ifndef ELEVATOR_NO_THREADS
        {
            std::lock_guard<std::mutex> lock(m);
            stopping = true;
            jobs.clear();
        }
        stopAsked = true;
        wake.notify_all();
        if (thread.joinable()) thread.join();
        std::lock_guard<std::mutex> lock(m);
        stopAsked = false;
        stopping = false;
        working = false;
        idle.notify_all();
#endif
    }
};

// Destroyed at exit after main returns, which joins a worker still running.
Worker& worker() {
    static Worker w;
    return w;
}

// What the jobs decode belongs to the world's objects: the worker ends with it.
struct StopWithWorld : WorldExtension {
    explicit StopWithWorld(World&) {}
    ~StopWithWorld() override {
        if (!workerGone) worker().stop();
    }
};
} // namespace

void run(std::function<void()> job) {
#ifndef ELEVATOR_NO_THREADS
    World::get().extension<StopWithWorld>();
    Worker& w = worker();
    std::lock_guard<std::mutex> lock(w.m);
    w.jobs.push_back(std::move(job));
    if (!w.thread.joinable()) w.thread = std::thread([&w] { w.loop(); });
    w.wake.notify_one();
#else
    (void)job;
#endif
}

void atWorkerExit(void (*fn)()) {
    Worker& w = worker();
    std::lock_guard<std::mutex> lock(w.m);
    if (std::find(w.atExit.begin(), w.atExit.end(), fn) == w.atExit.end()) w.atExit.push_back(fn);
}

void waitIdle() {
    Worker& w = worker();
    std::unique_lock<std::mutex> lock(w.m);
    w.idle.wait(lock, [&w] { return w.jobs.empty() && !w.working; });
}

void stop() { worker().stop(); }

bool stopping() { return stopAsked; }

std::size_t pending() {
    Worker& w = worker();
    std::lock_guard<std::mutex> lock(w.m);
    return w.jobs.size() + (w.working ? 1 : 0);
}

} // namespace engine::background

namespace engine::decoded {
namespace {
std::atomic<std::ptrdiff_t> held{0}, most{0};
}

void add(std::ptrdiff_t bytes) {
    const std::ptrdiff_t now = held.fetch_add(bytes) + bytes;
    std::ptrdiff_t top = most.load();
    while (now > top && !most.compare_exchange_weak(top, now)) {
    }
}

std::size_t bytes() { return std::size_t(held.load()); }
std::size_t peak() { return std::size_t(most.load()); }
void resetPeak() { most.store(held.load()); }

} // namespace engine::decoded
