#pragma once

// The threads that trace one picture, one per scene, and how they end. A worker waits on
// its owner's condition under its owner's mutex and ends once stopRequested() says so; between
// pixels it asks stopping(), which takes no lock. The owner stops the workers (at the latest in
// its destructor) before anything they use goes away.

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#include "core/scene/records.h"

class WorkerThreads {
  public:
    WorkerThreads() = default;
    WorkerThreads(const WorkerThreads&) = delete;
    WorkerThreads& operator=(const WorkerThreads&) = delete;

    // Starts work(scene) on a thread of its own for each scene, as many as the system gives;
    // the number started.
    template <class Work>
    int Start(const std::vector<SCENE*>& scenes, Work work) {
        for (SCENE* scene : scenes) {
            try {
                threads_.emplace_back([work, scene] { work(scene); });
            } catch (const std::system_error&) {
                break;  // the system has no more threads to give: go on with those running
            }
        }
        return static_cast<int>(threads_.size());
    }

    // Read under the owner's mutex.
    bool stopRequested() const { return stop_; }
    // Read without a lock, between pixels.
    bool stopping() const { return stopping_.load(std::memory_order_relaxed); }
    // The same flag for the tracing itself (TraceContext::stop), read between rays.
    const std::atomic<bool>* stopFlag() const { return &stopping_; }

    // Tells the workers to end, wakes those waiting on wake and waits for every one of them.
    void Stop(std::mutex& mutex, std::condition_variable& wake) {
        {
            std::lock_guard lock(mutex);
            stop_ = true;
        }
        stopping_.store(true, std::memory_order_relaxed);
        wake.notify_all();
        for (std::thread& thread : threads_) {
            thread.join();
        }
        threads_.clear();
    }

  private:
    std::vector<std::thread> threads_;
    bool stop_ = false;
    std::atomic<bool> stopping_{false};
};
