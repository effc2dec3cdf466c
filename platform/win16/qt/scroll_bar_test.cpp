// The vertical scroll bar of WS_VSCROLL windows: beside the client area, the program's range
// and position, and WM_VSCROLL for what the user does with it.

#include <QCoreApplication>
#include <QWheelEvent>

#include "platform/win16/qt/layer.h"
#include "platform/win16/qt/win16_test_support.h"
#include "platform/win16/qt/window_widget.h"

using namespace win16test;
using win16::SCROLL_BAR_WIDTH;

namespace {

class ScrollBarTest : public LayerTest {
  protected:
    void SetUp() override {
        LayerTest::SetUp();
        hwnd = MakeRecordingWindow(instance, 200, 150, WS_OVERLAPPEDWINDOW | WS_VSCROLL);
        harness::PumpUntilIdle();
        client = ClientRect(hwnd);
        Log().clear();
    }
    // The WM_VSCROLL messages received: (code, position).
    std::vector<std::pair<WPARAM, int>> Scrolls() const {
        std::vector<std::pair<WPARAM, int>> out;
        for (const Received& r : Log())
            if (r.hwnd == hwnd && r.message == WM_VSCROLL)
                out.push_back({r.wParam, static_cast<int>(r.lParam)});
        return out;
    }
    // A click on the bar, which lies right of the client area.
    void ClickBar(int y) {
        harness::Click(hwnd, client.right + SCROLL_BAR_WIDTH / 2, y);
        harness::PumpUntilIdle();
    }

    HWND hwnd = 0;
    RECT client{};
};

TEST_F(ScrollBarTest, LiesBesideTheClientArea) {
    HWND plain = MakeRecordingWindow(instance, 200, 150, WS_OVERLAPPEDWINDOW);
    const RECT plainClient = ClientRect(plain);
    RECT outer, plainOuter;
    GetWindowRect(hwnd, &outer);
    GetWindowRect(plain, &plainOuter);
    EXPECT_EQ(outer.right - outer.left, plainOuter.right - plainOuter.left);
    EXPECT_EQ(client.right, plainClient.right - SCROLL_BAR_WIDTH);
    EXPECT_EQ(client.bottom, plainClient.bottom);
    // Resized by the user, the client area stays beside the bar.
    harness::ResizeByWindowManager(hwnd, 300, 200);
    harness::PumpUntilIdle();
    const RECT resized = ClientRect(hwnd);
    EXPECT_EQ(resized.right, 300);
    EXPECT_EQ(resized.bottom, 200);
}

TEST_F(ScrollBarTest, RangeAndPositionAreTheProgramsAndClamped) {
    EXPECT_EQ(GetScrollPos(hwnd, SB_VERT), 0);
    SetScrollRange(hwnd, SB_VERT, 0, 10, TRUE);
    EXPECT_EQ(SetScrollPos(hwnd, SB_VERT, 3, TRUE), 0);
    EXPECT_EQ(GetScrollPos(hwnd, SB_VERT), 3);
    EXPECT_EQ(SetScrollPos(hwnd, SB_VERT, 20, TRUE), 3);
    EXPECT_EQ(GetScrollPos(hwnd, SB_VERT), 10);
    SetScrollRange(hwnd, SB_VERT, 0, 4, TRUE);
    EXPECT_EQ(GetScrollPos(hwnd, SB_VERT), 4);
    int low = -1, high = -1;
    GetScrollRange(hwnd, SB_VERT, &low, &high);
    EXPECT_EQ(low, 0);
    EXPECT_EQ(high, 4);
    // Only the vertical bar of a window that has one.
    HWND plain = MakeRecordingWindow(instance);
    SetScrollRange(plain, SB_VERT, 0, 10, TRUE);
    EXPECT_EQ(SetScrollPos(plain, SB_VERT, 5, TRUE), 0);
    EXPECT_EQ(GetScrollPos(plain, SB_VERT), 0);
    EXPECT_EQ(GetScrollPos(hwnd, SB_HORZ), 0);
}

TEST_F(ScrollBarTest, ArrowsPagesAndTheWheelPostWmVscrollAndMoveNothingByThemselves) {
    SetScrollRange(hwnd, SB_VERT, 0, 10, TRUE);
    SetScrollPos(hwnd, SB_VERT, 5, TRUE);
    ClickBar(client.bottom - 3);   // the down arrow
    ClickBar(2);                   // the up arrow
    ClickBar(client.bottom - 20);  // the trough below the thumb
    const std::vector<std::pair<WPARAM, int>> clicked = {
        {SB_LINEDOWN, 5}, {SB_LINEUP, 5}, {SB_PAGEDOWN, 5}};
    EXPECT_EQ(Scrolls(), clicked);
    EXPECT_EQ(GetScrollPos(hwnd, SB_VERT), 5);

    Log().clear();
    QWidget* surface = win16::InputWidget(hwnd);
    const QPointF at(20, 20);
    QWheelEvent wheel(at, surface->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(surface, &wheel);
    harness::PumpUntilIdle();
    ASSERT_FALSE(Scrolls().empty());
    EXPECT_EQ(Scrolls().front().first, static_cast<WPARAM>(SB_THUMBTRACK));
    EXPECT_GT(Scrolls().front().second, 5);  // turned towards the user: further down
}

TEST_F(ScrollBarTest, TheThumbDraggedToTheEndReportsPositionsBeyondSixteenBits) {
    constexpr int LAST = 100000;
    SetScrollRange(hwnd, SB_VERT, 0, LAST, TRUE);
    const int x = client.right + SCROLL_BAR_WIDTH / 2;
    // From the thumb just below the up arrow to well past the down arrow.
    harness::Drag(hwnd, x, SCROLL_BAR_WIDTH + 3, x, client.bottom + 40, 8);
    harness::PumpUntilIdle();
    const std::vector<std::pair<WPARAM, int>> scrolls = Scrolls();
    ASSERT_GE(scrolls.size(), 3u);
    int beyond = 0;
    for (const auto& [code, at] : scrolls) {
        if (code == SB_THUMBTRACK && at > 65535) ++beyond;
        EXPECT_GE(at, 0);
        EXPECT_LE(at, LAST);
    }
    EXPECT_GT(beyond, 0);
    const std::vector<std::pair<WPARAM, int>> letGo = {{SB_THUMBPOSITION, LAST}, {SB_ENDSCROLL, 0}};
    EXPECT_EQ(std::vector(scrolls.end() - 2, scrolls.end()), letGo);
}

TEST_F(ScrollBarTest, AnEmptyRangeDisablesTheBar) {
    SetScrollRange(hwnd, SB_VERT, 0, 0, TRUE);
    ClickBar(client.bottom - 3);
    EXPECT_TRUE(Scrolls().empty());
}

}  // namespace
