// Rank 0's stop guard: a run that comes to the end of its picture itself keeps it, on a stop
// signal or without one; a run held elsewhere when a stop signal arrives has its picture ended
// by the guard, with every row that was being written finished first, and the program ends by
// the signal.

#include "mpi/stop_guard.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <thread>

#include "platform/dos/stop_signal.h"
#include "testing/address_sanitizer.h"

namespace lumo_test {
namespace {

TEST(StopGuardTest, ARunThatTakesTheEndKeepsItWithOrWithoutAStopSignal) {
    for (const bool signalled : {false, true}) {
        std::atomic<int> ended{0};
        CatchStopSignals();
        {
            StopGuard guard([&] { ++ended; });
            if (signalled) {
                raise(SIGTERM);
                // Well within the guard's moment, as a run that answers the signal at once.
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
            guard.TakeEnd();
            std::this_thread::sleep_for(std::chrono::milliseconds(400));
        }
        EXPECT_EQ(ReleaseStopSignals(), signalled ? SIGTERM : 0);
        EXPECT_EQ(ended.load(), 0) << (signalled ? "signalled" : "no signal");
    }
}

// The run's thread holds a row when the signal comes and never comes back to the end (as when
// MPI holds it): the guard waits for the row, ends the picture, and the program ends by SIGTERM.
void HeldRun() {
    CatchStopSignals();
    int rowsWritten = 0;
    StopGuard guard([&] {
        std::fprintf(stderr, "ended after %d rows\n", rowsWritten);
        std::fflush(stderr);
    });
    {
        std::lock_guard row(guard.rows());
        raise(SIGTERM);
        std::this_thread::sleep_for(std::chrono::milliseconds(600));  // past the guard's moment
        rowsWritten = 1;
    }
    for (;;) {
        pause();  // held for good
    }
}

TEST(StopGuardDeathTest, AHeldRunHasItsPictureEndedAfterTheRowInHandAndEndsByTheSignal) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(HeldRun(), testing::KilledBySignal(SIGTERM), "ended after 1 rows\n");
}

// With the address space all but used up no thread can be started: the guard is then none, and
// the run takes its end as ever.
[[noreturn, maybe_unused]] void RunWithNoThreadToBeHad() {
    long pages = 0;
    std::ifstream("/proc/self/statm") >> pages;
    const rlimit limit{static_cast<rlim_t>(pages * sysconf(_SC_PAGESIZE) + (1 << 20)),
                       RLIM_INFINITY};
    setrlimit(RLIMIT_AS, &limit);
    bool ended = false;
    {
        StopGuard guard([&] { ended = true; });
        guard.TakeEnd();
    }
    std::_Exit(ended ? 1 : 0);
}

TEST(StopGuardDeathTest, NoThreadToBeHadLeavesTheRunUnguarded) {
#ifdef LUMO_ADDRESS_SANITIZER
    GTEST_SKIP() << "the address sanitizer needs more address space than the limit leaves";
#else
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(RunWithNoThreadToBeHad(), testing::ExitedWithCode(0), "");
#endif
}

}  // namespace
}  // namespace lumo_test
