#pragma once

// One rank's share of the picture: blocks of rows traced on a number of threads into the bytes
// of the picture file. Every thread traces the job's scene (tracing only reads it) through the
// job's index. Rows are taken one by one, in the order their blocks were added, by
// whichever thread is free, so a thread done with the last rows of one block goes on with the
// next block's.
//
// No thread here speaks to other ranks; the rank's own thread hands blocks in and takes the
// traced ones out.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <vector>

#include "core/engine/trace_context.h"
#include "core/engine/vector.h"
#include "render/render.h"
#include "render/worker_threads.h"

// The rows firstRow .. firstRow + rows - 1 of the picture, 0 being the bottom row.
struct RowBlock {
    int firstRow = 0;
    int rows = 0;
};

struct TracedBlock {
    RowBlock block;
    // 3 x width bytes for each row (blue, green, red for each pixel), bottom row first: the
    // block as the picture file holds it.
    std::vector<std::uint8_t> bgr;
};

class BlockTracer {
  public:
    // Starts job.threads threads (fewer when the system's threads run out; threads() says how
    // many) over job.scene, which they trace until the
    // tracer ends. job.firstRow is not looked at.
    explicit BlockTracer(const RenderJob& job);
    // Stops the threads (within a ray).
    ~BlockTracer();
    BlockTracer(const BlockTracer&) = delete;
    BlockTracer& operator=(const BlockTracer&) = delete;

    int threads() const { return started_; }

    // Queues the block behind those added before (a block of no rows is not queued).
    void Add(RowBlock block);

    // The blocks whose every row is traced, in the order they were added; each is handed out
    // once.
    std::vector<TracedBlock> TakeTraced();

    // Returns when a traced block waits to be taken, or after the time at most.
    void WaitForTraced(std::chrono::milliseconds most);

    // Blocks added and not yet taken out traced.
    int unfinished() const;

    // Ends the tracing within a ray; the blocks not yet traced are left unfinished.
    void Stop();

  private:
    struct Block {
        RowBlock block;
        int taken = 0;   // rows a thread has started
        int traced = 0;  // rows finished
        std::vector<std::uint8_t> bgr;
    };

    void Work(SCENE* scene);

    const RenderJob job_;
    const PictureCamera camera_;
    int started_ = 0;
    mutable std::mutex mutex_;
    std::condition_variable rowsWaiting_;
    std::condition_variable blockTraced_;
    std::deque<std::unique_ptr<Block>> blocks_;  // added, not taken out, in the order added
    std::deque<Block*> untaken_;                 // those with rows no thread has started
    int tracedWaiting_ = 0;                      // traced blocks not yet taken out
    WorkerThreads workers_;
    // Shared by the threads, which it stops within a ray through their stop flag.
    const SceneTracer tracer_;
};
