/*
 * Traces blocks of rows on worker threads that share one scene tracer. Add queues a block, the
 * workers take its rows one at a time under the mutex and trace them outside it, and TakeTraced
 * moves finished blocks out. Counts of rows taken and traced decide when a block leaves the queue
 * and when it is complete.
 */
#include "mpi/block_tracer.h"

#include <algorithm>

#include "core/picture/colour_bytes.h"
#include "render/out_of_memory.h"
#include "render/row_trace.h"

BlockTracer::BlockTracer(const RenderJob& job)
    : job_(job),
      camera_(CameraOf(job.scene, job.width, job.aspect)),
      tracer_(job.scene, job.index, nullptr, workers_.stopFlag()) {
    // Every thread traces the job's scene itself.
    const std::vector<SCENE*> scenes(static_cast<std::size_t>(std::max(job.threads, 1)), job.scene);
    started_ = workers_.Start(
        scenes, [this](SCENE* scene) { EndingForWantOfMemory([&] { Work(scene); }); });
}

// Stops the workers before any member goes: tracer_ is declared after workers_, so it would be
// destroyed first while threads still use it.
BlockTracer::~BlockTracer() { Stop(); }

void BlockTracer::Add(RowBlock block) {
    if (block.rows <= 0) {
        return;
    }
    auto added = std::make_unique<Block>();
    added->block = block;
    // Sized before the block is queued, since workers write their rows into it without the lock.
    added->bgr.resize(3 * static_cast<std::size_t>(job_.width) * block.rows);
    {
        std::lock_guard lock(mutex_);
        untaken_.push_back(added.get());
        blocks_.push_back(std::move(added));
    }
    rowsWaiting_.notify_all();
}

std::vector<TracedBlock> BlockTracer::TakeTraced() {
    std::vector<TracedBlock> traced;
    std::lock_guard lock(mutex_);
    for (auto b = blocks_.begin(); b != blocks_.end();) {
        // With every row counted, no worker touches the block again and untaken_ no longer points
        // to it, so it can be erased.
        if ((*b)->traced == (*b)->block.rows) {
            traced.push_back(TracedBlock{(*b)->block, std::move((*b)->bgr)});
            b = blocks_.erase(b);
        } else {
            ++b;
        }
    }
    tracedWaiting_ = 0;
    return traced;
}

void BlockTracer::WaitForTraced(std::chrono::milliseconds most) {
    std::unique_lock lock(mutex_);
    blockTraced_.wait_for(lock, most, [this] { return tracedWaiting_ > 0; });
}

int BlockTracer::unfinished() const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(blocks_.size());
}

void BlockTracer::Stop() { workers_.Stop(mutex_, rowsWaiting_); }

void BlockTracer::Work(SCENE*) {
    const SceneTracer& tracer = tracer_;
    for (;;) {
        Block* block;
        int k;
        {
            std::unique_lock lock(mutex_);
            rowsWaiting_.wait(lock,
                              [this] { return workers_.stopRequested() || !untaken_.empty(); });
            if (workers_.stopRequested()) {
                return;
            }
            block = untaken_.front();
            // For a block of firstRow 5 with 2 rows taken, k is 7 and the row's bytes start at 3 *
            // width * 2.
            k = block->block.firstRow + block->taken++;
            if (block->taken == block->block.rows) {
                untaken_.pop_front();
            }
        }
        std::uint8_t* row =
            &block->bgr[3 * static_cast<std::size_t>(job_.width) * (k - block->block.firstRow)];
        const bool traced = TraceRow(
            job_, tracer.context(), camera_, k, [this] { return workers_.stopping(); },
            [row](int i, VECTOR colour) {
                PutColourBytes(&row[3 * static_cast<std::size_t>(i)], colour);
            });
        // A row cut short is not counted, so its block never passes for complete.
        if (!traced) {
            return;
        }
        bool blockDone;
        {
            std::lock_guard lock(mutex_);
            // True just for the worker that finishes the block's last row, which need not be the
            // one that took it.
            blockDone = ++block->traced == block->block.rows;
            tracedWaiting_ += blockDone;
        }
        if (blockDone) {
            blockTraced_.notify_all();
        }
    }
}
