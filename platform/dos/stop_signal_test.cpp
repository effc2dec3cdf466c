#include "platform/dos/stop_signal.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdlib>

namespace {

// Each case runs in a child process of its own (the signal handling is process-wide); the exit
// status tells where a check failed.

[[noreturn]] void RecordedUntilTheProgramEndsByIt(int signalNumber) {
    CatchStopSignals();
    if (StopSignal() != 0) {
        _exit(2);
    }
    raise(signalNumber);  // recorded, the program goes on
    if (StopSignal() != signalNumber) {
        _exit(3);
    }
    EndByStopSignal(StopSignal());
}

TEST(StopSignalTest, AStopSignalIsRecordedAndEndsTheProgramWhenItSaysSo) {
    for (const int s : {SIGINT, SIGTERM, SIGHUP}) {
        EXPECT_EXIT(RecordedUntilTheProgramEndsByIt(s), testing::KilledBySignal(s), "") << s;
    }
}

[[noreturn]] void SecondSignalEndsAtOnce() {
    CatchStopSignals();
    raise(SIGTERM);
    raise(SIGINT);  // ends the program here
    _exit(4);
}

TEST(StopSignalTest, ASecondStopSignalEndsTheProgramAtOnce) {
    EXPECT_EXIT(SecondSignalEndsAtOnce(), testing::KilledBySignal(SIGINT), "");
}

[[noreturn]] void ReleasedAfterASignal() {
    CatchStopSignals();
    raise(SIGHUP);
    if (ReleaseStopSignals() != SIGHUP || StopSignal() != 0 || ReleaseStopSignals() != 0) {
        _exit(5);
    }
    raise(SIGTERM);  // no longer caught: ends the program here
    _exit(6);
}

TEST(StopSignalTest, ReleasingHandsBackTheRecordedSignalAndEndsCatching) {
    EXPECT_EXIT(ReleasedAfterASignal(), testing::KilledBySignal(SIGTERM), "");
}

[[noreturn]] void IgnoredStaysIgnored() {
    signal(SIGHUP, SIG_IGN);
    CatchStopSignals();
    raise(SIGHUP);
    _exit(StopSignal() == 0 ? 0 : 7);
}

TEST(StopSignalTest, ASignalIgnoredAtTheStartStaysIgnored) {
    EXPECT_EXIT(IgnoredStaysIgnored(), testing::ExitedWithCode(0), "");
}

[[noreturn]] void OtherSignalsAreNoStopRequests() {
    const rlimit noCore{0, 0};
    setrlimit(RLIMIT_CORE, &noCore);  // SIGQUIT would leave a core file
    CatchStopSignals();
    raise(SIGQUIT);
    _exit(8);
}

TEST(StopSignalTest, OtherEndingSignalsStillEndTheProgramAtOnce) {
    EXPECT_EXIT(OtherSignalsAreNoStopRequests(), testing::KilledBySignal(SIGQUIT), "");
}

}  // namespace
