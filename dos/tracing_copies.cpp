#include "dos/tracing_copies.h"

#include <system_error>
#include <thread>

namespace {

// Runs task(n) for n from 0 to count - 1, each on a thread of its own (on the calling thread
// when the system gives no more threads), and waits for all of them.
template <class Task>
void SideBySide(int count, Task task) {
    std::vector<std::thread> threads;
    for (std::size_t n = 0; n < static_cast<std::size_t>(count); ++n) {
        try {
            threads.emplace_back(task, n);
        } catch (const std::system_error&) {
            task(n);
        }
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
}

}  // namespace

TracingCopies::TracingCopies(SCENE* scene, int count)
    : copies_(static_cast<std::size_t>(count > 1 ? count - 1 : 0)) {
    if (count < 1) {
        return;
    }
    SideBySide(static_cast<int>(copies_.size()),
               [&](std::size_t n) { copies_[n] = TracingCopy::Of(scene); });
    scenes_.push_back(scene);
    for (const auto& copy : copies_) {
        if (copy != nullptr) {
            scenes_.push_back(copy->scene());
        }
    }
}
