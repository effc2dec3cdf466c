#include "platform/dos/stop_signal.h"

#include <signal.h>
#include <unistd.h>

#include <atomic>

#include "platform/dos/terminal.h"

namespace {

// Not caught, caught with nothing recorded, or the signal recorded. One lock-free atomic, so the
// handler (on whichever thread it runs) and the program never see half a change. Process-wide
// because a signal handler cannot be handed a pointer.
constexpr int NOT_CAUGHT = 0;
constexpr int CAUGHT = -1;

std::atomic<int>& State() {
    static std::atomic<int> state{NOT_CAUGHT};
    static_assert(std::atomic<int>::is_always_lock_free);
    return state;
}

bool IsStopSignal(int signalNumber) {
    return signalNumber == SIGINT || signalNumber == SIGTERM || signalNumber == SIGHUP;
}

}  // namespace

void CatchStopSignals() {
    CatchEndingSignals();
    State().store(CAUGHT);
}

int ReleaseStopSignals() {
    const int state = State().exchange(NOT_CAUGHT);
    return state > 0 ? state : 0;
}

int StopSignal() {
    const int state = State().load(std::memory_order_relaxed);
    return state > 0 ? state : 0;
}

void EndByStopSignal(int signalNumber) {
    State().store(NOT_CAUGHT);
    RestoreTerminal();
    RaiseByDefault(signalNumber);
    _exit(128 + signalNumber);  // not reached: the signal ends the program
}

bool TakeStopSignal(int signalNumber) {
    if (!IsStopSignal(signalNumber)) {
        return false;
    }
    int expected = CAUGHT;
    return State().compare_exchange_strong(expected, signalNumber);
}
