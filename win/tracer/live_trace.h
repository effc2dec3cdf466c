#pragma once

// Live tracing: a picture of the scene traced on every core from a copy of it, coarse to fine.
// The first pass traces every COARSEST_STEP-th pixel of every COARSEST_STEP-th line and fills
// the block below and right of it with its colour; each further pass halves the step and traces
// the pixels the passes before left out; the last (step 1) leaves every pixel with its own
// colour, which is the line-by-line tracer's (and lumo's) colour of that pixel, bit for bit.
//
// Restart takes the copy on the caller's thread (into an arena, record_arena.h) and returns at
// once: the threads of the earlier picture are told to stop and a thread of the tracer's own
// waits for them and frees what they used (a thread building the spatial index of a large
// scene finishes its part first), so a restart costs the caller the copy and no wait. Nothing here
// touches a window: the caller takes the pixels that changed with TakeChanges, when it likes, on
// its own thread.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "core/picture/colour_bytes.h"
#include "core/scene/records.h"

class LiveTrace {
  public:
    static constexpr int COARSEST_STEP = 8;

    // threads: how many trace (at least 1); by default one per core.
    explicit LiveTrace(int threads = 0);
    ~LiveTrace();
    LiveTrace(const LiveTrace&) = delete;
    LiveTrace& operator=(const LiveTrace&) = delete;

    // Starts a new picture of width x height pixels of the scene as it is now. False when the
    // copy could not be made (memory ran out): nothing is traced then.
    bool Restart(const SCENE* scene, int width, int height);
    // Stops the picture; what was traced stays to be taken.
    void Stop();

    // One rectangle of the picture that changed, with its pixels row by row.
    struct Change {
        int x, y, width, height;
        std::vector<BGR> pixels;
    };
    // The changes since the last call, in the order they were made.
    std::vector<Change> TakeChanges();

    // The step of the last pass completed (COARSEST_STEP .. 1), 0 before the first.
    int DoneStep() const;
    bool Finished() const { return DoneStep() == 1; }
    // Waits until the pass of that step is complete (or the picture was stopped); for tests
    // and benchmarks, which have no message loop to wait in.
    void WaitForStep(int step) const;

    int threads() const { return threads_; }
    // Pictures started so far.
    long long Starts() const { return starts_; }

  private:
    class Run;
    void Bury(std::unique_ptr<Run> run);
    void Reap();

    int threads_;
    long long starts_ = 0;
    std::unique_ptr<Run> current_;
    std::unique_ptr<Run> stopped_;  // the last picture stopped, until the next is stopped
    std::mutex graveMutex_;
    std::condition_variable graveWake_;
    std::vector<std::unique_ptr<Run>> graves_;  // guarded by graveMutex_
    bool closing_ = false;                      // guarded by graveMutex_
    std::thread reaper_;                        // last: it starts once everything it uses is there
};
