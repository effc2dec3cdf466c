#include "win/tracer/live_trace.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <barrier>
#include <condition_variable>
#include <new>
#include <optional>
#include <system_error>
#include <thread>

#include "core/engine/object_index.h"
#include "core/engine/trace.h"
#include "core/engine/trace_context.h"
#include "core/engine/vector.h"
#include "core/scene/record_list.h"
#include "core/scene/scene_clone.h"
#include "win/tracer/record_arena.h"

namespace {

int DefaultThreads() { return static_cast<int>(std::max(1u, std::thread::hardware_concurrency())); }

// The tracing threads yield to the program's own thread: they take every core, and the windows
// must still answer at once.
void YieldToTheProgram() { setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), 10); }

// Whether pixel (i, j) is traced in the pass of this step: it lies on the pass's grid and was
// not on the grid of the pass before.
bool NewInPass(int i, int j, int step) {
    if (i % step != 0 || j % step != 0) return false;
    if (step == LiveTrace::COARSEST_STEP) return true;
    return i % (2 * step) != 0 || j % (2 * step) != 0;
}

}  // namespace

// One picture: the scene's copy, its index, the threads and the picture they trace. The threads
// only read the copy, so they all trace the one copy through one index.
class LiveTrace::Run {
  public:
    Run(int width, int height, int threads)
        : width_(width),
          height_(height),
          threads_(threads),
          picture_(static_cast<std::size_t>(width) * height, BGR{0, 0, 0}),
          passes_(threads, PassEnded{this}) {}
    ~Run() {
        Stop();
        for (std::thread& t : workers_) t.join();
        // The copy goes with the arena, as a whole.
    }
    Run(const Run&) = delete;
    Run& operator=(const Run&) = delete;

    bool Copy(const SCENE* scene) {
        scene_ = CloneScene(alloc_, scene);
        return scene_ != nullptr;
    }

    void Start() {
        for (int k = 0; k < threads_; ++k) {
            try {
                workers_.emplace_back([this, k] { Work(k); });
            } catch (const std::system_error&) {
                // Fewer threads than asked: the ones that did not start leave the passes.
                for (int left = k; left < threads_; ++left) Leave();
                break;
            }
        }
    }

    void Stop() {
        stop_.store(true, std::memory_order_relaxed);
        std::lock_guard lock(mutex_);
        changed_.notify_all();
    }
    bool Ended() const { return ended_.load() == threads_; }
    int DoneStep() const { return doneStep_.load(); }

    void WaitForStep(int step) const {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] {
            const int done = doneStep_.load();
            return (done != 0 && done <= step) || ended_.load() == threads_;
        });
    }

    std::vector<Change> Take() {
        std::lock_guard lock(mutex_);
        std::vector<Change> out;
        for (const auto& [y, rows] : dirty_) {
            Change c{0, y, width_, rows, {}};
            const auto from = picture_.begin() + static_cast<std::ptrdiff_t>(y) * width_;
            c.pixels.assign(from, from + static_cast<std::ptrdiff_t>(rows) * width_);
            out.push_back(std::move(c));
        }
        dirty_.clear();
        return out;
    }

  private:
    // Marks the end of each phase of the threads: the index ready, then each pass.
    struct PassEnded {
        Run* run;
        void operator()() noexcept {
            const int phase = run->phase_++;
            // Phase 0 is the index; a phase that ends because the threads stopped is no pass
            // done, nor is the one after the last pass, in which the threads leave.
            if (phase == 0 || phase > PASSES || run->Stopping()) return;
            std::lock_guard lock(run->mutex_);
            run->doneStep_.store(COARSEST_STEP >> (phase - 1));
            run->changed_.notify_all();
        }
    };

    void Leave() {
        passes_.arrive_and_drop();
        std::lock_guard lock(mutex_);
        ended_.fetch_add(1);
        changed_.notify_all();
    }

    bool Stopping() const { return stop_.load(std::memory_order_relaxed); }

    void Work(int k) {
        YieldToTheProgram();
        // The first thread builds the index and the tracer all threads share; the others wait
        // for it. A picture stopped before its threads got going builds neither.
        if (k == 0 && !Stopping()) {
            BuildIndex();
            try {
                tracer_.emplace(scene_, indexed_ ? &index_ : nullptr);
            } catch (const std::bad_alloc&) {
                // No memory for the index's table of objects: the plain search, which needs none.
                tracer_.emplace(scene_, nullptr);
            }
        }
        passes_.arrive_and_wait();
        if (!tracer_ || Stopping()) {
            Leave();
            return;
        }
        const PictureCamera camera = CameraOf(scene_, width_, scene_->aspect);
        for (int step = COARSEST_STEP, pass = 0; step >= 1; step /= 2, ++pass) {
            const int bands = (height_ + step - 1) / step;
            for (int band = nextBand_[pass]++; band < bands; band = nextBand_[pass]++) {
                if (!TraceBand(tracer_->context(), camera, step, band)) {
                    Leave();
                    return;
                }
            }
            passes_.arrive_and_wait();
        }
        Leave();
    }

    void BuildIndex() {
        try {
            index_ = ObjectIndex(scene_->objects, {ObjectIndex::DEFAULT_LEAF_SIZE, threads_});
            indexed_ = true;
        } catch (const std::bad_alloc&) {
            indexed_ = false;  // the plain search: the same pixels, only slower
        }
    }

    // Traces the new pixels of one band of the pass (its grid line and the rows down to the
    // next one) and fills their blocks; false when the picture was stopped meanwhile.
    bool TraceBand(const TraceContext& context, const PictureCamera& camera, int step, int band) {
        const int j = band * step;
        const int rows = std::min(step, height_ - j);
        std::vector<std::pair<int, BGR>> traced;
        for (int i = 0; i < width_; i += step) {
            if (!NewInPass(i, j, step)) continue;
            if (Stopping()) return false;
            const RAY ray = CameraRayThrough(i - width_ / 2, height_ / 2 - j, camera);
            traced.push_back({i, ColourToBGR(Trace(ray, 0, context))});
        }
        std::lock_guard lock(mutex_);
        for (const auto& [i, colour] : traced) {
            const int columns = std::min(step, width_ - i);
            for (int y = j; y < j + rows; ++y)
                std::fill_n(picture_.begin() + static_cast<std::ptrdiff_t>(y) * width_ + i, columns,
                            colour);
        }
        dirty_.push_back({j, rows});
        return true;
    }

    static constexpr int PASSES = 4;  // steps 8, 4, 2, 1

    RecordArena alloc_;
    const SCENE* scene_ = nullptr;  // the snapshot, only read once it is made
    const int width_, height_, threads_;
    ObjectIndex index_;
    bool indexed_ = false;  // written before the first phase ends, read after it
    // The one tracer of the snapshot and its index, read by every thread; made before the first
    // phase ends, read after it.
    std::optional<SceneTracer> tracer_;

    std::atomic<bool> stop_{false};
    std::atomic<int> doneStep_{0};
    std::atomic<int> ended_{0};
    std::atomic<int> nextBand_[PASSES] = {0, 0, 0, 0};
    int phase_ = 0;  // only the barrier's completion touches it

    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    std::vector<BGR> picture_;                // guarded by mutex_
    std::vector<std::pair<int, int>> dirty_;  // (first row, rows), guarded by mutex_

    std::barrier<PassEnded> passes_;
    std::vector<std::thread> workers_;
};

LiveTrace::LiveTrace(int threads)
    : threads_(threads > 0 ? threads : DefaultThreads()), reaper_([this] { Reap(); }) {}

LiveTrace::~LiveTrace() {
    Stop();
    Bury(std::move(stopped_));
    {
        std::lock_guard lock(graveMutex_);
        closing_ = true;
    }
    graveWake_.notify_one();
    reaper_.join();
}

bool LiveTrace::Restart(const SCENE* scene, int width, int height) {
    Stop();
    if (!scene || width <= 0 || height <= 0) return false;
    std::unique_ptr<Run> run;
    try {
        run = std::make_unique<Run>(width, height, threads_);
    } catch (const std::bad_alloc&) {
        return false;
    }
    if (!run->Copy(scene)) {
        Bury(std::move(run));
        return false;
    }
    run->Start();
    current_ = std::move(run);
    ++starts_;
    return true;
}

void LiveTrace::Stop() {
    if (!current_) return;
    current_->Stop();
    // The picture traced so far stays to be taken; the one stopped before it goes.
    Bury(std::move(stopped_));
    stopped_ = std::move(current_);
}

std::vector<LiveTrace::Change> LiveTrace::TakeChanges() {
    if (current_) return current_->Take();
    if (stopped_) return stopped_->Take();
    return {};
}

int LiveTrace::DoneStep() const { return current_ ? current_->DoneStep() : 0; }

void LiveTrace::WaitForStep(int step) const {
    if (current_) current_->WaitForStep(step);
}

void LiveTrace::Bury(std::unique_ptr<Run> run) {
    if (!run) return;
    {
        std::lock_guard lock(graveMutex_);
        graves_.push_back(std::move(run));
    }
    graveWake_.notify_one();
}

// The reaper's thread: stopped pictures end here, off the program's thread, which would
// otherwise wait for their threads to notice the stop and for their memory to be freed.
void LiveTrace::Reap() {
    std::unique_lock lock(graveMutex_);
    for (;;) {
        graveWake_.wait(lock, [this] { return closing_ || !graves_.empty(); });
        std::vector<std::unique_ptr<Run>> dead;
        dead.swap(graves_);
        lock.unlock();
        dead.clear();
        lock.lock();
        if (closing_ && graves_.empty()) return;
    }
}
