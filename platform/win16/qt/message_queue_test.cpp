// Message order, nested loops and destruction during a nested loop.

#include <gtest/gtest-spi.h>

#include <QTimer>

#include "platform/win16/qt/win16_test_support.h"

using namespace win16test;

namespace {

constexpr UINT MSG_A = WM_USER + 1, MSG_B = WM_USER + 2, MSG_C = WM_USER + 3;

TEST_F(LayerTest, MessagesArriveInOrderWithPaintLastAndQuitEndingTheLoop) {
    HWND hwnd = MakeRecordingWindow(instance);
    harness::PumpUntilIdle();
    Log().clear();
    struct Case {
        const char* name;
        void (*act)(HWND);
        std::vector<UINT> expected;
    };
    const Case cases[] = {
        {"posted in order",
         [](HWND h) {
             PostMessage(h, MSG_A, 0, 0);
             PostMessage(h, MSG_B, 0, 0);
         },
         {MSG_A, MSG_B}},
        {"sent at once, before posted",
         [](HWND h) {
             PostMessage(h, MSG_A, 0, 0);
             SendMessage(h, MSG_C, 0, 0);
         },
         {MSG_C, MSG_A}},
        {"paint after posted",
         [](HWND h) {
             InvalidateRect(h, nullptr, FALSE);
             PostMessage(h, MSG_B, 0, 0);
         },
         {MSG_B, WM_PAINT}},
        {"two invalidations paint once",
         [](HWND h) {
             RECT r{0, 0, 5, 5};
             InvalidateRect(h, &r, FALSE);
             InvalidateRect(h, nullptr, TRUE);
         },
         {WM_PAINT}},
        {"validated window does not paint",
         [](HWND h) {
             InvalidateRect(h, nullptr, FALSE);
             ValidateRect(h, nullptr);
         },
         {}},
        {"UpdateWindow paints at once",
         [](HWND h) {
             PostMessage(h, MSG_A, 0, 0);
             InvalidateRect(h, nullptr, FALSE);
             UpdateWindow(h);
         },
         {WM_PAINT, MSG_A}},
    };
    for (const Case& c : cases) {
        Log().clear();
        c.act(hwnd);
        EXPECT_TRUE(harness::PumpUntilIdle()) << c.name;
        EXPECT_EQ(Messages(hwnd), c.expected) << c.name;
    }
    // The quit message comes after the posted messages and ends the loop with its code.
    Log().clear();
    PostMessage(hwnd, MSG_A, 0, 0);
    PostQuitMessage(7);
    PostMessage(hwnd, MSG_B, 0, 0);
    MSG msg;
    std::vector<UINT> got;
    while (GetMessage(&msg, 0, 0, 0)) got.push_back(msg.message);
    EXPECT_EQ(got, (std::vector<UINT>{MSG_A, MSG_B}));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_QUIT));
    EXPECT_EQ(msg.wParam, 7);
}

TEST_F(LayerTest, PeekMessageLeavesOrTakesAsAsked) {
    HWND hwnd = MakeRecordingWindow(instance);
    harness::PumpUntilIdle();
    PostMessage(hwnd, MSG_A, 1, 2);
    MSG msg;
    ASSERT_TRUE(PeekMessage(&msg, 0, 0, 0, PM_NOREMOVE));
    EXPECT_EQ(msg.message, MSG_A);
    ASSERT_TRUE(PeekMessage(&msg, 0, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.hwnd, hwnd);
    EXPECT_EQ(msg.wParam, 1);
    EXPECT_EQ(msg.lParam, 2);
    EXPECT_FALSE(PeekMessage(&msg, 0, 0, 0, PM_REMOVE));
}

// A handler that drains the queue in a nested loop, as a tracer does between pixels.
std::vector<UINT> nestedSeen;
LRESULT DrainingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == MSG_A) {
        nestedSeen.push_back(MSG_A);
        MSG msg;
        while (PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
        nestedSeen.push_back(IsWindow(hwnd) ? MSG_C : WM_DESTROY);
        return 0;
    }
    if (message == MSG_B) {
        nestedSeen.push_back(MSG_B);
        if (wParam == 1) DestroyWindow(hwnd);
        return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

HWND MakeDrainingWindow(HINSTANCE instance) {
    RegisterProcClass(instance, "DrainClass", DrainingProc);
    return CreateWindow("DrainClass", "Drain", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 100, 100, 0,
                        0, instance, nullptr);
}

TEST_F(LayerTest, NestedLoopInsideAHandlerDispatchesWhatArrivedMeanwhile) {
    nestedSeen.clear();
    HWND hwnd = MakeDrainingWindow(instance);
    HWND other = MakeRecordingWindow(instance);
    harness::PumpUntilIdle();
    Log().clear();
    PostMessage(hwnd, MSG_A, 0, 0);
    PostMessage(hwnd, MSG_B, 0, 0);
    PostMessage(other, MSG_C, 0, 0);
    harness::PumpUntilIdle();
    EXPECT_EQ(nestedSeen, (std::vector<UINT>{MSG_A, MSG_B, MSG_C}));
    EXPECT_EQ(Messages(other), std::vector<UINT>{MSG_C});
}

TEST_F(LayerTest, WindowDestroyedInsideItsOwnNestedLoopIsSeenAsGone) {
    nestedSeen.clear();
    HWND hwnd = MakeDrainingWindow(instance);
    harness::PumpUntilIdle();
    PostMessage(hwnd, MSG_A, 0, 0);
    PostMessage(hwnd, MSG_B, 1, 0);  // Destroys the window inside the drain.
    PostMessage(hwnd, MSG_B, 0, 0);  // Never delivered: the window is gone.
    EXPECT_TRUE(harness::PumpUntilIdle());
    EXPECT_EQ(nestedSeen, (std::vector<UINT>{MSG_A, MSG_B, WM_DESTROY}));
    EXPECT_FALSE(IsWindow(hwnd));
    EXPECT_FALSE(PostMessage(hwnd, MSG_A, 0, 0));
}

// A handler that repeats passes over the queue until the recording window has seen the left
// button go up, as a held button's repeat loop does; it notes in which pass each message of
// the recording window arrived.
HWND passTarget = 0;
std::vector<std::pair<int, UINT>> passSeen;
LRESULT PassingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != MSG_A) return DefWindowProc(hwnd, message, wParam, lParam);
    bool released = false;
    for (int pass = 1; !released && pass <= 10; ++pass) {
        Log().clear();
        MSG msg;
        while (PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
        for (UINT m : Messages(passTarget)) {
            if (m == WM_MOUSEMOVE) continue;
            passSeen.emplace_back(pass, m);
            released = released || m == WM_LBUTTONUP;
        }
    }
    Log().clear();
    return 0;
}

// Each pass of a loop that drains the queue runs one scripted step, and what the step does
// arrives in that same pass, as a user's input during the pass would: a release made in the
// third pass ends the loop after the third pass.
TEST_F(LayerTest, WhatAScriptedStepDoesArrivesInThePassItRanIn) {
    RegisterProcClass(instance, "PassClass", PassingProc);
    HWND looping = CreateWindow("PassClass", "Passes", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 100,
                                100, 0, 0, instance, nullptr);
    passTarget = MakeRecordingWindow(instance);
    harness::PumpUntilIdle();
    passSeen.clear();
    harness::QueueStep([] { PostMessage(passTarget, MSG_B, 0, 0); });
    harness::QueueStep([] { harness::MouseDown(passTarget, 10, 10); });
    harness::QueueStep([] {
        PostMessage(passTarget, MSG_C, 0, 0);
        harness::MouseUp(passTarget, 10, 10);
    });
    harness::QueueStep([] { PostMessage(passTarget, MSG_B, 1, 0); });  // After the loop.
    PostMessage(looping, MSG_A, 0, 0);
    harness::PumpUntilIdle();
    const std::vector<std::pair<int, UINT>> expected = {
        {1, MSG_B}, {2, WM_LBUTTONDOWN}, {3, MSG_C}, {3, WM_LBUTTONUP}};
    EXPECT_EQ(passSeen, expected);
    EXPECT_EQ(harness::StepsLeft(), 0);
    EXPECT_EQ(Messages(passTarget), std::vector<UINT>{MSG_B});  // The last step's post.
}

// Every test run checks that no procedure runs inside the toolkit's event handling; this is
// what that check reports when toolkit code calls a procedure directly.
TEST_F(LayerTest, AProcedureCalledFromToolkitEventHandlingIsReported) {
    HWND hwnd = MakeRecordingWindow(instance);
    harness::PumpUntilIdle();
    QTimer::singleShot(0, [hwnd] { SendMessage(hwnd, MSG_A, 0, 0); });
    EXPECT_NONFATAL_FAILURE(harness::PumpUntilIdle(), "inside the toolkit's event handling");
    // Posting from there is how toolkit events reach procedures.
    Log().clear();
    QTimer::singleShot(0, [hwnd] { PostMessage(hwnd, MSG_B, 0, 0); });
    harness::PumpUntilIdle();
    EXPECT_EQ(Messages(hwnd), std::vector<UINT>{MSG_B});
}

TEST_F(LayerTest, StaleHandlesNeverReachALaterWindow) {
    HWND first = MakeRecordingWindow(instance);
    ASSERT_TRUE(DestroyWindow(first));
    HWND second = MakeRecordingWindow(instance);
    EXPECT_NE(first, second);
    EXPECT_FALSE(IsWindow(first));
    EXPECT_TRUE(IsWindow(second));
    Log().clear();
    EXPECT_EQ(SendMessage(first, MSG_A, 0, 0), 0);
    EXPECT_FALSE(SetWindowLong(first, 2, 5));
    EXPECT_FALSE(DestroyWindow(first));
    EXPECT_TRUE(Log().empty());
    // Many windows later the first handle still names nothing.
    for (int i = 0; i < 300; ++i) DestroyWindow(MakeRecordingWindow(instance));
    EXPECT_FALSE(IsWindow(first));
    EXPECT_TRUE(IsWindow(second));
}

TEST_F(LayerTest, CloseButtonAsksTheProcedureAndDefaultDestroys) {
    HWND hwnd = MakeRecordingWindow(instance);
    HWND owned = MakeRecordingWindow(instance, 100, 100, WS_POPUP | WS_CAPTION, hwnd);
    harness::PumpUntilIdle();
    Log().clear();
    harness::CloseByWindowManager(hwnd);
    EXPECT_TRUE(IsWindow(hwnd));  // Only a message so far.
    harness::PumpUntilIdle();
    EXPECT_EQ(Messages(hwnd).front(), static_cast<UINT>(WM_CLOSE));
    // The owned window goes first, then the owner.
    std::vector<Received> destroys;
    for (const Received& r : Log())
        if (r.message == WM_DESTROY) destroys.push_back(r);
    ASSERT_EQ(destroys.size(), 2u);
    EXPECT_EQ(destroys[0].hwnd, owned);
    EXPECT_EQ(destroys[1].hwnd, hwnd);
    EXPECT_FALSE(IsWindow(hwnd));
    EXPECT_FALSE(IsWindow(owned));
}

}  // namespace
