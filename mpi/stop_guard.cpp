#include "mpi/stop_guard.h"

#include <chrono>
#include <system_error>
#include <utility>

#include "platform/dos/stop_signal.h"

namespace {

// How often the guard looks for a stop signal, and how long the run then has to come to the
// end of the picture itself: short against the second mpirun gives rank 0 after its SIGTERM.
constexpr std::chrono::milliseconds LOOK_INTERVAL{10};
constexpr std::chrono::milliseconds RUN_GRACE{250};

}  // namespace

StopGuard::StopGuard(std::function<void()> end) : end_(std::move(end)) {
    try {
        thread_ = std::thread([this] { Watch(); });
    } catch (const std::system_error&) {
        // No thread to be had (the address space is all but used up): the run goes on
        // unguarded, ending the picture itself as it does whenever MPI lets it.
    }
}

StopGuard::~StopGuard() {
    TakeEnd();
    if (thread_.joinable()) thread_.join();
}

void StopGuard::TakeEnd() {
    std::unique_lock lock(mutex_);
    if (ended_ && !takenByRun_) {
        lock.unlock();
        for (;;) {
            std::this_thread::sleep_for(std::chrono::seconds(1));
        }
    }
    ended_ = true;
    takenByRun_ = true;
    taken_.notify_all();
}

void StopGuard::Watch() {
    std::unique_lock lock(mutex_);
    auto deadline = std::chrono::steady_clock::time_point::max();
    while (!ended_) {
        const auto now = std::chrono::steady_clock::now();
        if (now >= deadline) {
            break;
        }
        if (deadline == std::chrono::steady_clock::time_point::max() && StopSignal() != 0) {
            deadline = now + RUN_GRACE;
        }
        taken_.wait_for(lock, LOOK_INTERVAL);
    }
    if (ended_) {
        return;
    }
    ended_ = true;
    const int stopSignal = StopSignal();
    lock.unlock();
    std::lock_guard rows(rows_);
    end_();
    EndByStopSignal(stopSignal);
}
