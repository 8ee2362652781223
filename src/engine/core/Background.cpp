#include "engine/core/Background.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/core/Threads.h"
#include "engine/core/World.h"

#ifdef __linux__
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

// Without threads there is no worker: the queues wait for the main thread, which
// runs them between frames (runQueuedHere), and content decodes on first use too.

namespace engine::background {
namespace {

bool workerGone = false; // set once the worker was destroyed at exit
std::atomic<bool> stopAsked{false};

// Decoding ahead must not hold up a frame: where the cores are busy, the main
// thread goes first. (On Linux a thread's nice value is its own.)
void yieldToTheFrame() {
#ifdef __linux__
    constexpr int kNicer = 5;
    setpriority(PRIO_PROCESS, pid_t(syscall(SYS_gettid)), getpriority(PRIO_PROCESS, 0) + kNicer);
#endif
}

// A queue and the threads that run it: one for the worker, a few for the pool.
struct Worker {
    explicit Worker(std::size_t threads) : maxThreads(threads) {}

    std::mutex m;
    std::condition_variable wake, idle;
    std::deque<std::function<void()>> jobs;
    std::vector<void (*)()> atExit;
    std::size_t maxThreads;
    std::size_t working = 0, waiting = 0; // threads running a job, threads waiting for one
    bool stopping = false;
#ifndef ELEVATOR_NO_THREADS
    std::vector<std::thread> threads;
#endif

    ~Worker() { stop(); }

    void loop() {
        yieldToTheFrame();
        std::unique_lock<std::mutex> lock(m);
        for (;;) {
            ++waiting;
            wake.wait(lock, [this] { return stopping || !jobs.empty(); });
            --waiting;
            if (stopping) break;
            std::function<void()> job = std::move(jobs.front());
            jobs.pop_front();
            ++working;
            lock.unlock();
            job();
            job = nullptr; // what it held goes before the worker reports idle
            lock.lock();
            --working;
            if (jobs.empty() && working == 0) idle.notify_all();
        }
        const std::vector<void (*)()> hooks = atExit;
        lock.unlock();
        for (auto fn : hooks)
            fn();
    }

    void push(std::function<void()> job) {
        std::lock_guard<std::mutex> lock(m);
        jobs.push_back(std::move(job));
#ifndef ELEVATOR_NO_THREADS
        // A new thread only when none is free to take the job.
        if (waiting < jobs.size() && threads.size() < maxThreads) threads.emplace_back([this] { loop(); });
        wake.notify_one();
#endif
    }

    // The first queued job, run on the calling thread; false when none waits.
    bool runOneHere() {
        std::function<void()> job;
        {
            std::lock_guard<std::mutex> lock(m);
            if (jobs.empty()) return false;
            job = std::move(jobs.front());
            jobs.pop_front();
        }
        job();
        return true;
    }

    void stop() {
#ifndef ELEVATOR_NO_THREADS
        std::vector<std::thread> ending;
        {
            std::lock_guard<std::mutex> lock(m);
            stopping = true;
            jobs.clear();
            ending.swap(threads);
        }
        wake.notify_all();
        for (std::thread& t : ending)
            t.join();
        std::lock_guard<std::mutex> lock(m);
        stopping = false;
        working = 0;
        idle.notify_all();
#else
        std::lock_guard<std::mutex> lock(m);
        jobs.clear();
#endif
    }

    void waitIdle() {
#ifdef ELEVATOR_NO_THREADS
        while (runOneHere()) {
        }
#endif
        std::unique_lock<std::mutex> lock(m);
        idle.wait(lock, [this] { return jobs.empty() && working == 0; });
    }

    std::size_t pending() {
        std::lock_guard<std::mutex> lock(m);
        return jobs.size() + working;
    }

    void addAtExit(void (*fn)()) {
        std::lock_guard<std::mutex> lock(m);
        if (std::find(atExit.begin(), atExit.end(), fn) == atExit.end()) atExit.push_back(fn);
    }
};

std::size_t poolThreads() {
#ifndef ELEVATOR_NO_THREADS
    const std::size_t cores = std::thread::hardware_concurrency();
    return std::clamp<std::size_t>(cores > 1 ? cores - 1 : 1, 1, 4);
#else
    return 0;
#endif
}

// The worker and the pool, stopped together.
struct Workers {
    Worker serial{1};
    Worker pool{poolThreads()};

    ~Workers() {
        stop();
        workerGone = true;
    }
    void stop() {
        stopAsked = true;
        // Both are told before either is waited for, so their jobs wind down together.
        for (Worker* w : {&serial, &pool}) {
            std::lock_guard<std::mutex> lock(w->m);
            w->stopping = true;
        }
        serial.wake.notify_all();
        pool.wake.notify_all();
        serial.stop();
        pool.stop();
        stopAsked = false;
    }
};

// Destroyed at exit after main returns, which joins threads still running.
Workers& workers() {
    static Workers w;
    return w;
}

// What the jobs decode belongs to the world's objects: the worker ends with it.
struct StopWithWorld : WorldExtension {
    explicit StopWithWorld(World&) {}
    ~StopWithWorld() override {
        if (!workerGone) workers().stop();
    }
};
} // namespace

void run(std::function<void()> job) {
#ifndef ELEVATOR_NO_THREADS
    World::get().extension<StopWithWorld>();
#endif
    workers().serial.push(std::move(job));
}

void runInPool(std::function<void()> job) {
#ifndef ELEVATOR_NO_THREADS
    World::get().extension<StopWithWorld>();
#endif
    workers().pool.push(std::move(job));
}

void atWorkerExit(void (*fn)()) {
    workers().serial.addAtExit(fn);
    workers().pool.addAtExit(fn);
}

void waitIdle() {
    workers().serial.waitIdle();
    workers().pool.waitIdle();
}

void stop() { workers().stop(); }

bool stopping() { return stopAsked; }

void runQueuedHere(double seconds) {
#ifdef ELEVATOR_NO_THREADS
    using Clock = std::chrono::steady_clock;
    const auto end =
        Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    do {
        if (!workers().serial.runOneHere() && !workers().pool.runOneHere()) return;
    } while (Clock::now() < end);
#else
    (void)seconds;
#endif
}

std::size_t pending() { return workers().serial.pending() + workers().pool.pending(); }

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

} // namespace engine::decoded
