// The picture traced on several threads with the outputs of the single-threaded loop.
//
// Workers take rows bottom-up, all tracing the job's scene (tracing only reads it) through the
// one index of the job. Traced rows wait in a ring of slots
// until the calling thread hands them to the outputs strictly in row order from the bottom: a row
// goes out when it and every row below it are done. So the file bytes, the progress lines and the
// preview's drawing order are those of one thread. The calling thread also asks the stop while
// it waits; a key stops the workers within a ray, and the rows finished contiguously from the
// bottom still go out, so the file holds every one of them. A stop signal ends the tracing the
// same way.

#include "render/parallel_render.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <vector>

#include "render/out_of_memory.h"
#include "render/picture_grid.h"
#include "render/row_trace.h"
#include "render/worker_threads.h"

namespace {

// Rows may be traced ahead of the row going out: at least this many per worker, and more for
// narrow pictures, up to about SLOT_PIXELS pixels in all, so the memory for waiting rows stays
// bounded whatever the picture size.
constexpr int SLOTS_PER_WORKER = 4;
constexpr int SLOT_PIXELS = 1 << 18;

int SlotCount(int workers, int width, int rows) {
    return std::min(rows, std::max(workers * SLOTS_PER_WORKER, SLOT_PIXELS / width));
}

// Why the tracing ends before the picture is complete, if it does: a stop signal or a key.
bool StopAsked(RenderStop& stop, RenderEnd* end) {
    const StopReason reason = stop.Now();
    if (reason == StopReason::None) {
        return false;
    }
    *end = EndFor(reason);
    return true;
}

// How long the calling thread waits for the next row before it asks the stop again.
constexpr std::chrono::milliseconds KEY_POLL_INTERVAL{10};

struct Slot {
    std::vector<VECTOR> colours;
    bool done = false;  // guarded by the mutex; colours belong to the worker until then
};

class ParallelRender {
  public:
    ParallelRender(const RenderJob& job, int workers)
        : job_(job),
          slots_(
              static_cast<std::size_t>(SlotCount(workers, job.width, job.height - job.firstRow))),
          nextRow_(job.firstRow),
          handedOver_(job.firstRow) {
        for (Slot& slot : slots_) {
            slot.colours.resize(static_cast<std::size_t>(job.width));
        }
    }

    ~ParallelRender() { StopWorkers(); }

    // Starts one worker per scene; the number that could be started.
    int StartWorkers(const std::vector<SCENE*>& scenes) {
        return workers_.Start(
            scenes, [this](SCENE* scene) { EndingForWantOfMemory([&] { Work(scene); }); });
    }

    RenderEnd HandOver(PictureOutputs& outputs, RenderStop& stopAsked) {
        RenderEnd stop;
        for (int k = job_.firstRow; k < job_.height; ++k) {
            while (!WaitForRow(k)) {
                if (StopAsked(stopAsked, &stop)) {
                    StopWorkers();
                    return HandOverFinished(k, outputs) ? stop : RenderEnd::WriteFailed;
                }
                if (outputs.preview() != nullptr) {
                    outputs.preview()->Refresh(VgaDisplay::When::Due);
                }
            }
            if (!Emit(k, outputs)) {
                StopWorkers();
                return RenderEnd::WriteFailed;
            }
            if (StopAsked(stopAsked, &stop)) {
                StopWorkers();
                return HandOverFinished(k + 1, outputs) ? stop : RenderEnd::WriteFailed;
            }
        }
        StopWorkers();
        return RenderEnd::Complete;
    }

  private:
    Slot& SlotOf(int k) { return slots_[static_cast<std::size_t>(k) % slots_.size()]; }

    void Work(SCENE*) {
        const SceneTracer& tracer = tracer_;
        const int window = static_cast<int>(slots_.size());
        for (;;) {
            int k;
            {
                std::unique_lock lock(mutex_);
                rowFree_.wait(lock, [&] {
                    return workers_.stopRequested() || nextRow_ >= job_.height ||
                           nextRow_ < handedOver_ + window;
                });
                if (workers_.stopRequested() || nextRow_ >= job_.height) {
                    return;
                }
                k = nextRow_++;
            }
            Slot& slot = SlotOf(k);
            if (!TraceRow(tracer, k, &slot)) {
                return;
            }
            bool wake;
            {
                std::lock_guard lock(mutex_);
                slot.done = true;
                wake = OutputDue(window);
            }
            if (wake) {
                rowDone_.notify_one();
            }
        }
    }

    // Whether the calling thread should be woken to hand rows over now, under the mutex: when
    // the row it waits for is done and either every row has been taken (the picture is about
    // to end) or half the ring is taken (the workers would soon run out of slots). Otherwise
    // it hands the finished rows over when its wait times out, a batch at a time, instead of
    // being woken for every row: the rows go out in the same order either way.
    bool OutputDue(int window) const {
        if (handedOver_ >= job_.height ||
            !slots_[static_cast<std::size_t>(handedOver_) % slots_.size()].done) {
            return false;
        }
        return nextRow_ >= job_.height || nextRow_ - handedOver_ >= window / 2;
    }

    // False when stopped in the middle of the row.
    bool TraceRow(const SceneTracer& tracer, int k, Slot* slot) {
        return ::TraceRow(
            job_, tracer.context(), camera_, k, [this] { return workers_.stopping(); },
            [slot](int i, VECTOR colour) { slot->colours[static_cast<std::size_t>(i)] = colour; });
    }

    // True when row k is done; otherwise waits a little first.
    bool WaitForRow(int k) {
        std::unique_lock lock(mutex_);
        Slot& slot = SlotOf(k);
        return rowDone_.wait_for(lock, KEY_POLL_INTERVAL, [&] { return slot.done; });
    }

    bool Emit(int k, PictureOutputs& outputs) {
        Slot& slot = SlotOf(k);
        const int j = LineOfRow(k, job_.height);
        for (int i = 0; i < job_.width; ++i) {
            outputs.Pixel(i, j, slot.colours[static_cast<std::size_t>(i)]);
        }
        const bool written = outputs.RowDone(k + 1);
        {
            std::lock_guard lock(mutex_);
            slot.done = false;
            handedOver_ = k + 1;
        }
        rowFree_.notify_one();  // one slot came free, for one worker
        return written;
    }

    // After the workers stopped: hands over the rows from k on that were finished, up to the
    // first one that was not. False when a write failed.
    bool HandOverFinished(int k, PictureOutputs& outputs) {
        for (; k < job_.height && k < handedOver_ + static_cast<int>(slots_.size()); ++k) {
            if (!SlotOf(k).done) {
                break;
            }
            if (!Emit(k, outputs)) {
                return false;
            }
        }
        return true;
    }

    void StopWorkers() { workers_.Stop(mutex_, rowFree_); }

    const RenderJob job_;
    const PictureCamera camera_ = CameraOf(job_.scene, job_.width, job_.aspect);
    std::vector<Slot> slots_;
    std::mutex mutex_;
    std::condition_variable rowFree_;
    std::condition_variable rowDone_;
    int nextRow_;     // the next row a worker takes
    int handedOver_;  // rows handed to the outputs (the finished ones below firstRow included)
    WorkerThreads workers_;
    // Shared by the workers, which it stops within a ray through their stop flag.
    const SceneTracer tracer_{job_.scene, job_.index, nullptr, workers_.stopFlag(), job_.threads};
};

}  // namespace

std::optional<RenderEnd> RenderRowsInParallel(const RenderJob& job, PictureOutputs& outputs,
                                              RenderStop& stop) {
    // Every worker traces the job's scene itself.
    const std::vector<SCENE*> scenes(
        static_cast<std::size_t>(std::max(0, std::min(job.threads, job.height - job.firstRow))),
        job.scene);
    ParallelRender render(job, static_cast<int>(scenes.size()));
    if (render.StartWorkers(scenes) > 0) {
        return render.HandOver(outputs, stop);
    }
    return std::nullopt;
}
