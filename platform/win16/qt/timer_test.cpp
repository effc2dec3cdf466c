// Timers: WM_TIMER with the timer's id, one queued at a time however often the timer ran out,
// and none after KillTimer or once the window is gone.

#include <QCoreApplication>
#include <QElapsedTimer>

#include "platform/win16/qt/layer.h"
#include "platform/win16/qt/win16_test_support.h"

using namespace win16test;

namespace {

// Lets the toolkit run its timers, without taking messages, until `done` or two seconds.
template <class Done>
bool RunToolkitUntil(Done done) {
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > 2000) return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    }
    return true;
}

int QueuedTimers(HWND hwnd, UINT id) {
    int n = 0;
    for (const MSG& m : win16::WindowSystem().queue)
        if (m.hwnd == hwnd && m.message == WM_TIMER && m.wParam == id) ++n;
    return n;
}

TEST_F(LayerTest, TimersPostOneMessageAtATimeUntilKilled) {
    HWND hwnd = MakeRecordingWindow(instance);
    harness::PumpUntilIdle();
    EXPECT_EQ(SetTimer(hwnd, 7, 1, nullptr), 7u);
    // Run out many times over while the program takes no message: one is queued.
    QElapsedTimer clock;
    clock.start();
    ASSERT_TRUE(RunToolkitUntil([&] { return clock.elapsed() > 30; }));
    EXPECT_EQ(QueuedTimers(hwnd, 7), 1);
    Log().clear();
    harness::PumpUntilIdle();
    ASSERT_FALSE(Log().empty());
    EXPECT_EQ(Log()[0].message, static_cast<UINT>(WM_TIMER));
    EXPECT_EQ(Log()[0].wParam, 7u);
    // Taken, it comes again.
    ASSERT_TRUE(RunToolkitUntil([&] { return QueuedTimers(hwnd, 7) == 1; }));
    EXPECT_TRUE(KillTimer(hwnd, 7));
    harness::PumpUntilIdle();
    clock.restart();
    ASSERT_TRUE(RunToolkitUntil([&] { return clock.elapsed() > 20; }));
    EXPECT_EQ(QueuedTimers(hwnd, 7), 0);
    EXPECT_FALSE(KillTimer(hwnd, 7));

    // A window's timers end with it.
    HWND other = MakeRecordingWindow(instance);
    SetTimer(other, 1, 1, nullptr);
    DestroyWindow(other);
    clock.restart();
    ASSERT_TRUE(RunToolkitUntil([&] { return clock.elapsed() > 20; }));
    EXPECT_EQ(QueuedTimers(other, 1), 0);
}

}  // namespace
