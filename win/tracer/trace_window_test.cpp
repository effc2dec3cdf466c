#include "win/tracer/trace_window.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "core/engine/trace.h"
#include "core/engine/vector.h"
#include "core/picture/colour_bytes.h"
#include "platform/win16/harness.h"
#include "testing/scene_files.h"
#include "win/resources/lumodlg.h"
#include "win/tracer/trace_state.h"
#include "win/tracer/tracer_test_support.h"
#include "win/win_test_support.h"
#include "win/window_walk.h"

namespace {

using TraceWindow = TracerTest;

std::vector<std::string> WithElapsed(std::vector<std::string> titles) {
    titles.push_back("hh:mm:ss");
    return titles;
}

// The recorded titles with a final elapsed time replaced by "hh:mm:ss".
std::vector<std::string> Normalised(std::vector<std::string> titles) {
    if (!titles.empty() && IsElapsedTitle(titles.back())) titles.back() = "hh:mm:ss";
    return titles;
}

TEST_F(TraceWindow, TracesEveryLineFromTheTopWithItsTitleThenTheElapsedTime) {
    HWND tracer = OpenTracer(150, 100);
    const std::vector<COLORREF> expected = EnginePicture(Scene(), 150, 100);

    std::vector<std::string> titles;
    WatchTrace(tracer, &titles);
    ASSERT_NO_FATAL_FAILURE(TraceToTheEnd(tracer));

    EXPECT_EQ(Normalised(titles), WithElapsed(LineTitles(0, 99, 100)));
    const TRACESTATE* state = TraceStateOf(tracer);
    EXPECT_EQ(state->width, 150);
    EXPECT_EQ(state->height, 100);
    EXPECT_EQ(state->running, 0);
    for (int line = 0; line < 100; ++line) {
        ASSERT_EQ(ShownLine(tracer, line, 150), PictureLine(expected, line, 150)) << line;
    }
    // The scene shows more than the black background.
    EXPECT_NE(expected.front(), expected[50 * 150 + 80]);
}

// Without its state block a tracer window is not opened: the project reports it, and the
// next one opens.
TEST_F(TraceWindow, ATracerWithoutItsStateBlockIsNotOpened) {
    ASSERT_NO_FATAL_FAILURE(ChooseWithNoGlobalMemory(project, CMD_PROJECT_TRACER));
    EXPECT_EQ(CountClassWindows("TraceClass"), 0);
    ASSERT_EQ(harness::ShownDialogs().size(), 1u);
    EXPECT_EQ(harness::ShownDialogs()[0].text, "Could not open Tracer Window !");

    HWND tracer = OpenTracer(20, 10);
    ASSERT_NE(tracer, 0);
    ASSERT_NO_FATAL_FAILURE(TraceToTheEnd(tracer));
    EXPECT_TRUE(IsElapsedTitle(harness::Text(tracer)));
}

// The pixel in column i of line L looks along (i - 75, (50 - L) * aspect, 150) turned by the
// camera: x from -75 to 74, y from 50 * aspect down to -49 * aspect.
TEST_F(TraceWindow, PixelOffsetsRunFromTheTopLeftAroundTheCentre) {
    Scene()->cam_rot = {-12, 8, 3};
    Scene()->aspect = 1.25;
    HWND tracer = OpenTracer(150, 100);
    ASSERT_NO_FATAL_FAILURE(TraceToTheEnd(tracer));

    struct Case {
        int column;
        int line;
        double x;
        double y;
    };
    const Case cases[] = {{0, 0, -75, 50},    {149, 0, 74, 50}, {0, 99, -75, -49},
                          {149, 99, 74, -49}, {75, 50, 0, 0},   {90, 60, 15, -10}};
    int coloured = 0;
    for (const Case& c : cases) {
        const SCENE* scene = Scene();
        const VECTOR d = Rotate(Normalize(VECTOR{c.x, c.y * 1.25, 150}), scene->cam_rot.x,
                                scene->cam_rot.y, scene->cam_rot.z);
        const BGR bgr = ColourToBGR(Trace(RAY{scene->cam_pos, d}, 0, {Scene()}));
        const COLORREF want = RGB(bgr.r, bgr.g, bgr.b);
        EXPECT_EQ(harness::Pixel(tracer, c.column, c.line), want) << c.column << "," << c.line;
        if (want != RGB(0, 0, 0)) ++coloured;
    }
    // Most of these pixels show the scene rather than the black background.
    EXPECT_GE(coloured, 4);
}

TEST_F(TraceWindow, StopFinishesTheLineInProgressAndTracesNoFurther) {
    HWND tracer = OpenTracer(150, 100);
    const std::vector<COLORREF> expected = EnginePicture(Scene(), 150, 100);

    std::vector<std::string> titles;
    WatchTrace(tracer, &titles, [tracer](const std::string& title) {
        if (title == "10/100") harness::ChooseMenuCommand(tracer, CMD_STOP);
    });
    ASSERT_NO_FATAL_FAILURE(TraceToTheEnd(tracer));

    EXPECT_EQ(titles, LineTitles(0, 10, 100));
    EXPECT_EQ(harness::Text(tracer), "10/100");
    EXPECT_EQ(TraceStateOf(tracer)->running, 0);
    for (int line = 0; line <= 10; ++line) {
        EXPECT_EQ(ShownLine(tracer, line, 150), PictureLine(expected, line, 150)) << line;
    }
    const std::vector<COLORREF> black(150, RGB(0, 0, 0));
    for (int line : {11, 50, 99}) EXPECT_EQ(ShownLine(tracer, line, 150), black) << line;
}

TEST_F(TraceWindow, ResizingKeepsThePictureUntilTheNextTrace) {
    HWND tracer = OpenTracer(40, 30);
    const std::vector<COLORREF> small = EnginePicture(Scene(), 40, 30);
    ASSERT_NO_FATAL_FAILURE(TraceToTheEnd(tracer));

    RECT frame;
    GetWindowRect(tracer, &frame);
    MoveWindow(tracer, frame.left, frame.top, frame.right - frame.left + 40,
               frame.bottom - frame.top + 30, TRUE);
    harness::PumpUntilIdle();

    // Repainted at its old size: the old picture, black (the class brush) beside it.
    const TRACESTATE* state = TraceStateOf(tracer);
    EXPECT_EQ(state->width, 40);
    EXPECT_EQ(state->height, 30);
    for (int line : {0, 15, 29}) {
        EXPECT_EQ(ShownLine(tracer, line, 40), PictureLine(small, line, 40)) << line;
    }
    EXPECT_EQ(harness::Pixel(tracer, 60, 10), RGB(0, 0, 0));
    EXPECT_EQ(harness::Pixel(tracer, 20, 45), RGB(0, 0, 0));

    // The next trace takes the new size.
    const std::vector<COLORREF> large = EnginePicture(Scene(), 80, 60);
    ASSERT_NO_FATAL_FAILURE(TraceToTheEnd(tracer));
    EXPECT_EQ(state->width, 80);
    EXPECT_EQ(state->height, 60);
    for (int line : {0, 30, 59}) {
        EXPECT_EQ(ShownLine(tracer, line, 80), PictureLine(large, line, 80)) << line;
    }
}

// WM_SIZE has the whole picture painted again, whatever was drawn over it; a user's resize
// shows the old picture at its old size with black beside it.
TEST_F(TraceWindow, ASizeChangeRepaintsThePicture) {
    HWND tracer = OpenTracer(40, 30);
    const std::vector<COLORREF> picture = EnginePicture(Scene(), 40, 30);
    ASSERT_NO_FATAL_FAILURE(TraceToTheEnd(tracer));

    HDC dc = GetDC(tracer);
    HRGN all = CreateRectRgn(0, 0, 40, 30);
    FillRgn(dc, all, GetStockObject(WHITE_BRUSH));
    DeleteObject(all);
    ReleaseDC(tracer, dc);
    harness::PumpUntilIdle();
    const std::vector<COLORREF> white(40, RGB(255, 255, 255));
    ASSERT_EQ(ShownLine(tracer, 0, 40), white);

    SendMessage(tracer, WM_SIZE, SIZE_RESTORED, MAKELPARAM(40, 30));
    harness::PumpUntilIdle();
    for (int line = 0; line < 30; ++line) {
        ASSERT_EQ(ShownLine(tracer, line, 40), PictureLine(picture, line, 40)) << line;
    }

    harness::ResizeByWindowManager(tracer, 50, 35);
    harness::PumpUntilIdle();
    EXPECT_EQ(TraceStateOf(tracer)->width, 40);
    for (int line : {0, 15, 29}) {
        EXPECT_EQ(ShownLine(tracer, line, 40), PictureLine(picture, line, 40)) << line;
    }
    EXPECT_EQ(harness::Pixel(tracer, 45, 5), RGB(0, 0, 0));
    EXPECT_EQ(harness::Pixel(tracer, 5, 32), RGB(0, 0, 0));
}

// Close from the menu and WM_CLOSE from the system menu both destroy the window in the middle
// of a line; the line stops there and nothing of the window is touched afterwards.
TEST_F(TraceWindow, ClosingDuringALineEndsTheTraceCleanly) {
    for (bool fromMenu : {true, false}) {
        SCOPED_TRACE(fromMenu ? "Close command" : "WM_CLOSE");
        HWND tracer = OpenTracer(60, 40);
        HWND other = OpenTracer(30, 20);
        std::vector<std::string> titles;
        WatchTrace(tracer, &titles, [tracer, fromMenu](const std::string& title) {
            if (title != "5/40") return;
            if (fromMenu) {
                harness::ChooseMenuCommand(tracer, CMD_TRACE_CLOSE);
            } else {
                PostMessage(tracer, WM_CLOSE, 0, 0);
            }
        });
        std::vector<std::string> otherTitles;
        WatchTrace(other, &otherTitles);
        ASSERT_TRUE(harness::ChooseMenuCommand(tracer, CMD_TRACE));
        ASSERT_TRUE(harness::ChooseMenuCommand(other, CMD_TRACE));
        harness::PumpUntilIdle();

        EXPECT_FALSE(IsWindow(tracer));
        EXPECT_EQ(titles, LineTitles(0, 5, 40));
        // The rest of the program carries on: the other tracer window finished its picture.
        ASSERT_TRUE(IsWindow(other));
        EXPECT_EQ(Normalised(otherTitles), WithElapsed(LineTitles(0, 19, 20)));
        DestroyWindow(other);
        harness::PumpUntilIdle();
    }
    EXPECT_EQ(CountClassWindows("TraceClass"), 0);
}

// Exit in the project window destroys the tracer windows it owns in the middle of a line: the
// line stops there, nothing of the tracers is touched afterwards, and the program's quit
// message reaches the main loop.
TEST_F(TraceWindow, ExitDuringALineEndsTheProgramCleanly) {
    HWND tracer = OpenTracer(60, 40);
    HWND other = OpenTracer(30, 20);
    std::vector<std::string> titles;
    WatchTrace(tracer, &titles, [this](const std::string& title) {
        if (title == "5/40") harness::ChooseMenuCommand(project, CMD_PROJECT_EXIT);
    });
    ASSERT_TRUE(harness::ChooseMenuCommand(tracer, CMD_TRACE));
    ASSERT_TRUE(harness::ChooseMenuCommand(other, CMD_TRACE));
    EXPECT_FALSE(harness::PumpUntilIdle());

    EXPECT_FALSE(IsWindow(project));
    EXPECT_FALSE(IsWindow(tracer));
    EXPECT_FALSE(IsWindow(other));
    EXPECT_EQ(titles, LineTitles(0, 5, 40));
    EXPECT_TRUE(harness::PumpUntilIdle());
}

// Another window closed in the middle of a line leaves the line to run to its end.
TEST_F(TraceWindow, ClosingAnotherWindowDuringALineKeepsTheLineWhole) {
    HWND tracer = OpenTracer(60, 40);
    HWND other = OpenTracer(30, 20);
    const std::vector<COLORREF> expected = EnginePicture(Scene(), 60, 40);
    std::vector<std::string> titles;
    WatchTrace(tracer, &titles, [other](const std::string& title) {
        if (title == "5/40") PostMessage(other, WM_CLOSE, 0, 0);
    });
    ASSERT_NO_FATAL_FAILURE(TraceToTheEnd(tracer));

    EXPECT_FALSE(IsWindow(other));
    EXPECT_EQ(Normalised(titles), WithElapsed(LineTitles(0, 39, 40)));
    for (int line = 0; line < 40; ++line) {
        ASSERT_EQ(ShownLine(tracer, line, 60), PictureLine(expected, line, 60)) << line;
    }
}

// Trace chosen in the middle of a line cancels the running trace: the new one starts at
// line 0 of a fresh picture of the window's new size, and every line is traced once, in
// order, into it; nothing of the cancelled line lands in the new picture.
TEST_F(TraceWindow, TraceWhileTracingRestartsAtLineZero) {
    HWND tracer = OpenTracer(50, 40);
    const std::vector<COLORREF> expected = EnginePicture(Scene(), 60, 50);
    RECT frame;
    GetWindowRect(tracer, &frame);

    bool restarted = false;
    std::vector<std::string> titles;
    WatchTrace(tracer, &titles, [&](const std::string& title) {
        if (title != "7/40" || restarted) return;
        restarted = true;
        MoveWindow(tracer, frame.left, frame.top, frame.right - frame.left + 10,
                   frame.bottom - frame.top + 10, TRUE);
        harness::ChooseMenuCommand(tracer, CMD_TRACE);
    });
    ASSERT_NO_FATAL_FAILURE(TraceToTheEnd(tracer));

    std::vector<std::string> wanted = LineTitles(0, 7, 40);
    const std::vector<std::string> second = WithElapsed(LineTitles(0, 49, 50));
    wanted.insert(wanted.end(), second.begin(), second.end());
    EXPECT_EQ(Normalised(titles), wanted);
    EXPECT_EQ(TraceStateOf(tracer)->width, 60);
    for (int line = 0; line < 50; ++line) {
        ASSERT_EQ(ShownLine(tracer, line, 60), PictureLine(expected, line, 60)) << line;
    }
}

// A next-line command still queued from an earlier trace, or one that is a control
// notification, moves nothing: the line in progress is finished before the next one starts.
TEST_F(TraceWindow, NextLineOfAnotherTraceIsDropped) {
    HWND tracer = OpenTracer(30, 20);
    const std::vector<COLORREF> expected = EnginePicture(Scene(), 30, 20);
    ASSERT_NO_FATAL_FAILURE(TraceToTheEnd(tracer));
    const std::uint16_t earlierRun = TraceStateOf(tracer)->run;

    bool line3DoneWhenLine4Began = false;
    std::vector<std::string> titles;
    WatchTrace(tracer, &titles, [&](const std::string& title) {
        if (title == "4/20") {
            line3DoneWhenLine4Began = ShownLine(tracer, 3, 30) == PictureLine(expected, 3, 30);
        }
        if (title != "3/20") return;
        PostMessage(tracer, WM_COMMAND, CMD_NEXT_LINE, MAKELPARAM(earlierRun, 0));
        PostMessage(tracer, WM_COMMAND, CMD_NEXT_LINE,
                    MAKELPARAM(TraceStateOf(tracer)->run, EN_KILLFOCUS));
    });
    ASSERT_NO_FATAL_FAILURE(TraceToTheEnd(tracer));

    EXPECT_NE(TraceStateOf(tracer)->run, earlierRun);
    EXPECT_EQ(Normalised(titles), WithElapsed(LineTitles(0, 19, 20)));
    EXPECT_TRUE(line3DoneWhenLine4Began);
}

// The project's Close releases the scene under the tracer window: a trace then draws black
// lines and says so in its title; a scene closed in the middle of a line leaves the rest of
// the line black.
TEST_F(TraceWindow, TracesBlackWithoutAScene) {
    HWND tracer = OpenTracer(40, 30);
    const std::vector<COLORREF> expected = EnginePicture(Scene(), 40, 30);
    const std::vector<COLORREF> black(40, RGB(0, 0, 0));

    std::vector<std::string> titles;
    WatchTrace(tracer, &titles, [this](const std::string& title) {
        if (title == "4/30") harness::ChooseMenuCommand(project, CMD_PROJECT_CLOSE);
    });
    ASSERT_NO_FATAL_FAILURE(TraceToTheEnd(tracer));
    ASSERT_EQ(Scene(), nullptr);

    std::vector<std::string> wanted = LineTitles(0, 4, 30);
    wanted.push_back("4/30 - no scene");
    for (int line = 5; line < 30; ++line) {
        wanted.push_back(std::to_string(line) + "/30 - no scene");
    }
    EXPECT_EQ(Normalised(titles), WithElapsed(wanted));
    for (int line = 0; line < 4; ++line) {
        EXPECT_EQ(ShownLine(tracer, line, 40), PictureLine(expected, line, 40)) << line;
    }
    for (int line = 5; line < 30; ++line) EXPECT_EQ(ShownLine(tracer, line, 40), black) << line;

    // Traced again with the project still empty: black throughout.
    titles.clear();
    WatchTrace(tracer, &titles);
    ASSERT_NO_FATAL_FAILURE(TraceToTheEnd(tracer));
    ASSERT_FALSE(titles.empty());
    EXPECT_EQ(titles.front(), "0/30 - no scene");
    EXPECT_TRUE(IsElapsedTitle(titles.back()));
    for (int line = 0; line < 30; ++line) EXPECT_EQ(ShownLine(tracer, line, 40), black) << line;
}

// While one tracer window is in the middle of a line, the program serves everything else:
// the project opens an editor, whose menu is used, and a second tracer window, which traces
// its whole picture.
TEST_F(TraceWindow, OtherWindowsWorkWhileALineIsTraced) {
    HWND first = OpenTracer(60, 40);
    const std::vector<COLORREF> firstPicture = EnginePicture(Scene(), 60, 40);

    HWND editor = 0;
    std::string firstTitleWhenEditorUsed;
    HWND second = 0;
    std::vector<std::string> secondTitles;
    std::string firstTitleWhenSecondDone;
    std::vector<std::string> titles;
    WatchTrace(first, &titles, [&](const std::string& title) {
        if (title != "6/40") return;
        EXPECT_TRUE(harness::ChooseMenuCommand(project, CMD_PROJECT_EDITOR));
        EXPECT_TRUE(harness::ChooseMenuCommand(project, CMD_PROJECT_TRACER));
        EveryIdleUntil([&] {
            editor = harness::FindTopWindow("EditClass", "Editor[1.1]");
            if (!editor) return false;
            EXPECT_TRUE(harness::ChooseMenuCommand(editor, CMD_GRID));
            firstTitleWhenEditorUsed = harness::Text(first);
            return true;
        });
        EveryIdleUntil([&] {
            second = harness::FindTopWindow("TraceClass", "Tracer[1.2]");
            if (!second) return false;
            WatchTrace(second, &secondTitles, [&](const std::string& t) {
                if (IsElapsedTitle(t)) firstTitleWhenSecondDone = harness::Text(first);
            });
            EXPECT_TRUE(harness::ChooseMenuCommand(second, CMD_TRACE));
            return true;
        });
    });
    ASSERT_TRUE(harness::ChooseMenuCommand(first, CMD_TRACE));
    harness::PumpUntilIdle();

    ASSERT_NE(editor, 0);
    EXPECT_EQ(firstTitleWhenEditorUsed, "6/40");
    // A new editor shows its grid; the command taken inside the line turned it off.
    EXPECT_EQ(GetMenuState(GetMenu(editor), CMD_GRID, MF_BYCOMMAND) & MF_CHECKED, 0u);
    ASSERT_NE(second, 0);
    const TRACESTATE* secondState = TraceStateOf(second);
    const int width = secondState->width;
    const int height = secondState->height;
    ASSERT_GT(height, 0);
    EXPECT_EQ(Normalised(secondTitles), WithElapsed(LineTitles(0, height - 1, height)));
    // The second picture was finished inside line 6 of the first one.
    EXPECT_EQ(firstTitleWhenSecondDone, "6/40");
    EXPECT_EQ(Normalised(titles), WithElapsed(LineTitles(0, 39, 40)));
    for (int line = 0; line < 40; ++line) {
        ASSERT_EQ(ShownLine(first, line, 60), PictureLine(firstPicture, line, 60)) << line;
    }
    const std::vector<COLORREF> secondPicture = EnginePicture(Scene(), width, height);
    for (int line = 0; line < height; ++line) {
        ASSERT_EQ(ShownLine(second, line, width), PictureLine(secondPicture, line, width)) << line;
    }
}

// A scene opened in the project in the middle of line 5 replaces (and releases) the one the
// line was tracing: the rest of the line and every later line show the new scene.
TEST_F(TraceWindow, ASceneOpenedDuringALineShowsFromThere) {
    const std::string demo = lumo_test::SamplePath("demo.sc");
    HWND tracer = OpenTracer(60, 40);
    const std::vector<COLORREF> before = EnginePicture(Scene(), 60, 40);

    std::vector<std::string> titles;
    WatchTrace(tracer, &titles, [this, demo](const std::string& title) {
        if (title != "5/40") return;
        harness::AnswerFileDialog(demo);
        EXPECT_TRUE(harness::ChooseMenuCommand(project, CMD_PROJECT_OPEN));
    });
    ASSERT_NO_FATAL_FAILURE(TraceToTheEnd(tracer));
    const std::vector<COLORREF> after = EnginePicture(Scene(), 60, 40);

    EXPECT_EQ(Normalised(titles), WithElapsed(LineTitles(0, 39, 40)));
    int changed = 0;
    for (int line = 0; line < 40; ++line) {
        if (line == 5) continue;
        const std::vector<COLORREF>& wanted = line < 5 ? before : after;
        EXPECT_EQ(ShownLine(tracer, line, 60), PictureLine(wanted, line, 60)) << line;
        if (PictureLine(after, line, 60) != PictureLine(before, line, 60)) ++changed;
    }
    EXPECT_GT(changed, 30);  // the two scenes look different
    // Line 5: the old scene's pixels from the left, then the new one's.
    const std::vector<COLORREF> shown = ShownLine(tracer, 5, 60);
    const std::vector<COLORREF> old = PictureLine(before, 5, 60);
    const std::vector<COLORREF> next = PictureLine(after, 5, 60);
    std::size_t split = 0;
    while (split < shown.size() && shown[split] == old[split]) ++split;
    for (std::size_t i = split; i < shown.size(); ++i) {
        EXPECT_EQ(shown[i], next[i]) << "pixel " << i << " after " << split << " old ones";
    }
}

// A quit message taken by a line's message loop is put back: the main loop receives it once
// nothing else is queued, that is after the trace, which is not cut short.
TEST_F(TraceWindow, QuitPostedDuringALineReachesTheMainLoop) {
    HWND tracer = OpenTracer(30, 20);
    std::vector<std::string> titles;
    WatchTrace(tracer, &titles, [](const std::string& title) {
        if (title == "3/20") PostQuitMessage(7);
    });
    ASSERT_TRUE(harness::ChooseMenuCommand(tracer, CMD_TRACE));
    EXPECT_FALSE(harness::PumpUntilIdle());
    EXPECT_EQ(harness::QuitCode(), 7);
    EXPECT_TRUE(IsElapsedTitle(harness::Text(tracer)));
    EXPECT_EQ(TraceStateOf(tracer)->running, 0);
    // Nothing is left for the loop but the watch, which now sees the finished trace.
    EXPECT_TRUE(harness::PumpUntilIdle());
    EXPECT_TRUE(IsElapsedTitle(titles.back()));
}

}  // namespace
