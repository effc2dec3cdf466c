#include "dos/key_stop.h"

#include "platform/dos/stop_signal.h"

namespace {

// Asking the terminal whether a key is waiting is a system call that takes longer than tracing
// a simple pixel, so the keyboard is asked only when a millisecond has passed since it was last
// asked. Even the clock is read only after every KEY_CLOCK_PIXELS pixels: through the spatial
// index a pixel of a large scene costs a few hundred nanoseconds, of which a clock reading would
// take a tenth. A key still ends the run within a millisecond and a few pixels, and the first
// pixel always asks.
constexpr std::chrono::microseconds KEY_CHECK_INTERVAL{1000};
constexpr int KEY_CLOCK_PIXELS = 16;

}  // namespace

StopReason KeyStop::AfterPixel() {
    if (StopSignal() != 0) {
        return StopReason::Signal;
    }
    return Pressed() ? StopReason::Key : StopReason::None;
}

StopReason KeyStop::Now() {
    if (StopSignal() != 0) {
        return StopReason::Signal;
    }
    return keyboard_.KeyPressed() ? StopReason::Key : StopReason::None;
}

bool KeyStop::Pressed() {
    if (asked_ && ++pixels_ < KEY_CLOCK_PIXELS) {
        return false;
    }
    pixels_ = 0;
    const auto now = std::chrono::steady_clock::now();
    if (asked_ && now - lastAsked_ < KEY_CHECK_INTERVAL) {
        return false;
    }
    asked_ = true;
    lastAsked_ = now;
    return keyboard_.KeyPressed();
}
