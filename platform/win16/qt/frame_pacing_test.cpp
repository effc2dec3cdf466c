// Frame pacing on a fake display clock: a window painted again within one refresh interval
// waits in BeginPaint for the interval's end, queueing the toolkit's input meanwhile; drawing
// through GetDC never waits; headless, nothing is paced.

#include "platform/win16/qt/frame_pacing.h"

#include <QCloseEvent>
#include <QCoreApplication>

#include "platform/win16/qt/layer.h"
#include "platform/win16/qt/win16_test_support.h"

using namespace win16test;

namespace {

constexpr long long MS = 1'000'000;  // Nanoseconds.

// What the paced window's WM_PAINT saw: when BeginPaint returned (fake clock), the messages of
// the layer's queue for the window at that moment, and how many messages procedures received
// while BeginPaint ran.
struct PaintSeen {
    long long at;
    std::vector<UINT> queued;
    std::size_t dispatchedInside;
};
std::vector<PaintSeen> paints;
bool closeBeforeNextPaint = false;  // Posts a window-manager close to the toolkit first.

LRESULT PacedProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_PAINT: {
            Log().push_back(Received{hwnd, message, wParam, lParam});
            if (closeBeforeNextPaint) {
                closeBeforeNextPaint = false;
                QCoreApplication::postEvent(win16::LiveWindow(hwnd)->outer, new QCloseEvent);
            }
            const std::size_t before = Log().size();
            PAINTSTRUCT ps;
            BeginPaint(hwnd, &ps);
            PaintSeen seen{harness::FakeClockNow(), {}, Log().size() - before};
            for (const MSG& m : win16::WindowSystem().queue)
                if (m.hwnd == hwnd) seen.queued.push_back(m.message);
            paints.push_back(seen);
            EndPaint(hwnd, &ps);
            return 0;
        }
        case WM_CLOSE:  // Recorded, and the window kept.
            Log().push_back(Received{hwnd, message, wParam, lParam});
            return 0;
        default:
            return RecordingProc(hwnd, message, wParam, lParam);
    }
}

class FramePacing : public LayerTest {
  protected:
    void SetUp() override {
        LayerTest::SetUp();
        paints.clear();
        closeBeforeNextPaint = false;
        RegisterProcClass(instance, "PacedClass", PacedProc, GetStockObject(WHITE_BRUSH));
    }
    HWND MakeWindow() {
        HWND hwnd = CreateWindow("PacedClass", "Paced", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10,
                                 120, 80, 0, 0, instance, nullptr);
        EXPECT_NE(hwnd, 0);
        harness::PumpUntilIdle();  // Its first frame.
        return hwnd;
    }
    static void Repaint(HWND hwnd) {
        InvalidateRect(hwnd, nullptr, FALSE);
        harness::PumpUntilIdle();
    }
};

TEST_F(FramePacing, ARepaintWithinOneRefreshIntervalWaitsForItsEnd) {
    struct Display {
        double hz;
        long long interval;
    };
    // A display that does not tell its rate is taken as 60 Hz.
    for (Display d : {Display{50, 20 * MS}, Display{144, 6'944'444}, Display{0, 16'666'667}}) {
        SCOPED_TRACE(d.hz);
        harness::FakeDisplay(d.hz);
        paints.clear();
        HWND hwnd = MakeWindow();
        ASSERT_EQ(paints.size(), 1u);
        EXPECT_EQ(paints[0].at, 0);  // A first frame never waits.
        const long long i = d.interval;
        struct Gap {
            long long sinceLastFrame;
            long long frameAfterLast;  // When BeginPaint returns, after the last frame.
        };
        for (Gap g : {Gap{0, i}, Gap{i / 2, i}, Gap{i - 1, i}, Gap{i, i}, Gap{3 * i, 3 * i}}) {
            const long long last = paints.back().at;
            harness::AdvanceFakeClock(g.sinceLastFrame);
            Repaint(hwnd);
            EXPECT_EQ(paints.back().at - last, g.frameAfterLast) << g.sinceLastFrame;
        }
        DestroyWindow(hwnd);
    }
}

TEST_F(FramePacing, EachWindowKeepsItsOwnFrames) {
    harness::FakeDisplay(50);
    HWND first = MakeWindow();
    HWND second = MakeWindow();  // Its first frame: no wait for the other window's.
    EXPECT_EQ(harness::FakeClockNow(), 0);
    harness::AdvanceFakeClock(15 * MS);
    Repaint(first);
    EXPECT_EQ(paints.back().at, 20 * MS);
    Repaint(second);  // Its own last frame is one interval old: no wait for the first's.
    EXPECT_EQ(paints.back().at, 20 * MS);
}

TEST_F(FramePacing, WhileAPaintWaitsToolkitInputIsQueuedAndNothingDispatched) {
    harness::FakeDisplay(50);
    struct Case {
        long long sinceLastFrame;
        long long frameAt;             // After the last frame.
        std::vector<UINT> queuedThen;  // When BeginPaint returned.
    };
    const Case cases[] = {
        {5 * MS, 20 * MS, {WM_CLOSE}},  // Waits: the close arrives meanwhile.
        {25 * MS, 25 * MS, {}},         // No wait: the close is still the toolkit's.
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sinceLastFrame);
        HWND hwnd = MakeWindow();
        const long long last = paints.back().at;
        Log().clear();
        harness::AdvanceFakeClock(c.sinceLastFrame);
        closeBeforeNextPaint = true;
        Repaint(hwnd);
        EXPECT_EQ(paints.back().at - last, c.frameAt);
        EXPECT_EQ(paints.back().queued, c.queuedThen);
        EXPECT_EQ(paints.back().dispatchedInside, 0u);
        EXPECT_EQ(Messages(hwnd), (std::vector<UINT>{WM_PAINT, WM_CLOSE}));
        DestroyWindow(hwnd);
    }
}

TEST_F(FramePacing, DrawingThroughGetDcNeverWaits) {
    harness::FakeDisplay(50);
    HWND hwnd = MakeWindow();
    ASSERT_EQ(harness::FakeClockNow(), 0);
    // Line by line right after the window's frame, as a tracer draws.
    for (int line = 0; line < 3; ++line) {
        HDC dc = GetDC(hwnd);
        for (int x = 0; x < 4; ++x) SetPixel(dc, x, line, RGB(200, 0, 0));
        ReleaseDC(hwnd, dc);
    }
    EXPECT_EQ(harness::FakeClockNow(), 0);
    harness::PumpUntilIdle();
    EXPECT_EQ(harness::Pixel(hwnd, 3, 2), RGB(200, 0, 0));
    EXPECT_EQ(harness::FakeClockNow(), 0);
}

TEST_F(FramePacing, HeadlessNothingIsPaced) {
    EXPECT_EQ(win16::ActiveFrameClock(), nullptr);
    harness::FakeDisplay(60);
    EXPECT_NE(win16::ActiveFrameClock(), nullptr);
    harness::Reset();
    EXPECT_EQ(win16::ActiveFrameClock(), nullptr);
}

}  // namespace
