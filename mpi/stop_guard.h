#pragma once

// Rank 0's picture once a stop signal has arrived. mpirun ends a job whose rank or host is lost
// by a SIGTERM to rank 0 and a SIGKILL a second later; but the loss may first have held rank 0's
// own thread inside MPI for good (Open MPI's TCP transport, failing to reach the lost rank,
// waits there for the job to end). So the guard's thread watches for the signal: should the run
// not take the end of the picture for itself within a moment of it, the guard ends the picture
// with the rows written so far and their record, and ends the program by the signal.

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

class StopGuard {
  public:
    // end: ends the picture with the rows written so far and says so; run at most once, on
    // the guard's thread, with the rows held.
    explicit StopGuard(std::function<void()> end);
    ~StopGuard();
    StopGuard(const StopGuard&) = delete;
    StopGuard& operator=(const StopGuard&) = delete;

    // Held while a row is written, so that the picture never ends in the middle of one.
    std::mutex& rows() { return rows_; }

    // The run ends the picture itself from now on. Should the guard have ended it already, this
    // never returns: the program ends by the signal on the guard's thread.
    void TakeEnd();

  private:
    void Watch();

    std::function<void()> end_;
    std::mutex rows_;
    std::mutex mutex_;
    std::condition_variable taken_;
    bool ended_ = false;  // by the run or by the guard
    bool takenByRun_ = false;
    std::thread thread_;  // started once the rest is there; none when the system has none
};
