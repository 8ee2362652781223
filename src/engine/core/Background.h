#pragma once
// Work done off the main thread while the game runs: decoding content ahead of its
// first use. One worker runs the queued jobs in order (the clips: the mixer's decoders
// must not run twice at once); beside it a small pool runs jobs that may run side by
// side (the atlas pages: each decode has a surface of its own). Whatever a job makes, the main
// thread also makes on its own when it needs it first (the job then finds it made and
// skips it). A build without threads (the browser) runs the queues on the main thread
// between frames instead (runQueuedHere), a slice at a time.
// Jobs never log (the log and the trace belong to the main thread).
#include <cstddef>
#include <functional>

namespace engine::background {

/// Queues `job` for the worker, which starts on first use and stops when the world
/// is reset (or the program ends).
void run(std::function<void()> job);
/// Queues `job` for the pool, whose threads (one fewer than the cores, at least one,
/// at most four) start as jobs wait and stop with the worker; the pool's jobs run in
/// no set order, each beside the others and the worker's.
void runInPool(std::function<void()> job);
/// Has every worker and pool thread call `fn` as it ends, once however often it is asked: a
/// library's per-thread state (SDL's error text) is freed there.
void atWorkerExit(void (*fn)());
/// Where this build has no threads, runs queued jobs on the calling thread (the
/// worker's in order first) until `seconds` have passed, at least one; elsewhere
/// nothing, since the threads run them.
void runQueuedHere(double seconds);
/// Blocks until every queued job has run (benchmarks and tests).
void waitIdle();
/// Lets the running jobs finish, drops the queued ones and ends the worker and the
/// pool; a later run() or runInPool() starts them again. Called before whatever the jobs use goes away.
void stop();
/// Whether stop() is waiting for the running jobs: a long job may give up early
/// (and leave its work for the main thread to do when needed).
bool stopping();
/// Jobs queued or running.
std::size_t pending();

} // namespace engine::background

namespace engine::decoded {

/// Bytes of decoded content (pixels, samples) held in memory now, from any thread.
void add(std::ptrdiff_t bytes);
std::size_t bytes();
/// The most held at once since the start.
std::size_t peak();

} // namespace engine::decoded
