#pragma once

// Frame pacing: a window painted again (BeginPaint) sooner than one refresh interval of the
// display after its last frame waits until that interval has passed, as a display-synchronised
// swap does. A loop that repaints on every pass (a held tool-strip button) so runs at the rate
// the screen can show, not at the speed of drawing. Drawing through GetDC is never held back,
// and on a headless platform nothing waits.

#include <QtGlobal>
#include <memory>

#include "platform/win16/win16.h"

namespace win16 {

// The time and the display rate frame pacing goes by.
class FrameClock {
  public:
    virtual ~FrameClock() = default;
    virtual qint64 Now() = 0;  // Nanoseconds of a steady clock.
    // Refresh rate in Hz of the screen that shows hwnd; 0 or less when the screen does not tell.
    virtual double RefreshRate(HWND hwnd) = 0;
    // Returns once Now() has reached time. Meanwhile the toolkit's events become queued
    // messages; no message is dispatched.
    virtual void WaitUntil(qint64 time) = 0;
};

// Replaces the clock (the test harness installs a fake one); null returns to the display's
// own, which paces only on a real display.
void SetFrameClock(std::unique_ptr<FrameClock> clock);
// The clock in use, or null when frames are not paced (a headless platform).
FrameClock* ActiveFrameClock();
// Nanoseconds between two frames on a display of refreshRate Hz (60 Hz when unknown).
qint64 FrameInterval(double refreshRate);
// Called by BeginPaint: waits while hwnd's last frame is younger than one interval, then
// counts the frame being painted as presented now.
void PaceFrame(HWND hwnd);

}  // namespace win16
