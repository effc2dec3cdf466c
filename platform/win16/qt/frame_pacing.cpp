// Frame pacing of BeginPaint on the display's clock and refresh rate.

#include "platform/win16/qt/frame_pacing.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <cmath>

#include "platform/win16/qt/layer.h"

namespace win16 {

namespace {

constexpr double UNKNOWN_RATE_HZ = 60.0;

// The screen's own clock: a steady timer, the screen's refresh rate, and a wait that keeps
// taking the toolkit's events.
class DisplayClock : public FrameClock {
  public:
    DisplayClock() { timer_.start(); }
    qint64 Now() override { return timer_.nsecsElapsed(); }
    double RefreshRate(HWND hwnd) override {
        Window* w = LiveWindow(hwnd);
        QScreen* screen = w && w->outer ? w->outer->screen() : QGuiApplication::primaryScreen();
        return screen ? screen->refreshRate() : 0.0;
    }
    void WaitUntil(qint64 time) override {
        // The timer only wakes the toolkit's wait; what arrives meanwhile is queued as usual.
        QTimer wake;
        wake.setTimerType(Qt::PreciseTimer);
        wake.setSingleShot(true);
        for (qint64 left = time - Now(); left > 0; left = time - Now()) {
            wake.start(static_cast<int>((left + 999999) / 1000000));
            WaitForToolkit();
        }
    }

  private:
    QElapsedTimer timer_;
};

bool Headless() {
    const QString platform = QGuiApplication::platformName();
    return platform == QStringLiteral("offscreen") || platform == QStringLiteral("minimal");
}

// The clock frame pacing goes by: one for the whole program, as there is one display; a test
// replaces it with a fake one.
struct Clocks {
    std::unique_ptr<FrameClock> replacement;
    std::unique_ptr<FrameClock> display;
};
Clocks& TheClocks() {
    static Clocks clocks;
    return clocks;
}

}  // namespace

void SetFrameClock(std::unique_ptr<FrameClock> clock) {
    TheClocks().replacement = std::move(clock);
}

FrameClock* ActiveFrameClock() {
    Clocks& c = TheClocks();
    if (c.replacement) return c.replacement.get();
    if (!QGuiApplication::instance() || Headless()) return nullptr;
    if (!c.display) c.display = std::make_unique<DisplayClock>();
    return c.display.get();
}

qint64 FrameInterval(double refreshRate) {
    const double rate =
        std::isfinite(refreshRate) && refreshRate > 0 ? refreshRate : UNKNOWN_RATE_HZ;
    return std::llround(1e9 / rate);
}

void PaceFrame(HWND hwnd) {
    FrameClock* clock = ActiveFrameClock();
    Window* w = LiveWindow(hwnd);
    if (!clock || !w) return;
    qint64 now = clock->Now();
    if (w->lastFrame >= 0) {
        const qint64 next = w->lastFrame + FrameInterval(clock->RefreshRate(hwnd));
        if (now < next) {
            clock->WaitUntil(next);
            now = clock->Now();
        }
    }
    // Looked up again: nothing is assumed of the window across the wait.
    if (Window* again = LiveWindow(hwnd)) again->lastFrame = now;
}

}  // namespace win16
