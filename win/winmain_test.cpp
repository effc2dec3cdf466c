/*
 * Starts real workbenches and checks what start-up acquires, how the window classes behave and
 * what is given back at the end. StartupTest gets a running workbench from its fixture and reads
 * the shared resources through Workbench(), judging pens and brushes by the pixels they draw.
 * Tests that need special conditions at the start, such as scarce memory, a null dialog procedure
 * or the full message loop, build on HarnessTest or WinMainTest and make the start themselves. A
 * StartupTest that ends the workbench early also sets project to 0, because EndWorkbench has
 * destroyed that window.
 */
#include "win/winmain.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "core/engine/noise.h"
#include "testing/workbench/workbench_fixture.h"
#include "win/resources/lumodlg.h"
#include "win/state_block.h"
#include "win/window_walk.h"
#include "win/workbench.h"

namespace {

// A workbench whose editor and tracer windows keep their class backgrounds and record clicks
// (MouseNotes).
WorkbenchProcs MouseRecordingProcs() {
    // Starting from ShellOnlyProcs keeps the four dialog procedures filled in; with one of them
    // null, start-up would fail before any test ran.
    WorkbenchProcs procs = ShellOnlyProcs();
    procs.editProc = RecordingMouseProc;
    procs.traceProc = RecordingMouseProc;
    return procs;
}

class StartupTest : public WorkbenchFixture {
  protected:
    StartupTest() : WorkbenchFixture(MouseRecordingProcs()) {}

    // The colour a pen draws: a line across a white memory bitmap, read in its middle.
    static COLORREF PenColour(HPEN pen) {
        HDC dc = CreateCompatibleDC(0);
        HBITMAP bitmap = CreateCompatibleBitmap(0, 8, 8);
        HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
        RECT all = {0, 0, 8, 8};
        FillRect(dc, &all, GetStockObject(WHITE_BRUSH));
        HGDIOBJ oldPen = SelectObject(dc, pen);
        MoveTo(dc, 0, 4);
        // LineTo leaves out its end point, so the line covers x = 0 to 7 of row 4, and the pixel
        // read at (4, 4) lies on it.
        LineTo(dc, 8, 4);
        const COLORREF colour = GetPixel(dc, 4, 4);
        const COLORREF beside = GetPixel(dc, 4, 2);  // one pixel wide: the rows around stay
        // The old objects go back first: a bitmap still selected into a DC cannot be deleted
        // properly, and the pen belongs to the workbench, so it must outlive this DC.
        SelectObject(dc, oldPen);
        SelectObject(dc, oldBitmap);
        DeleteObject(bitmap);
        DeleteDC(dc);
        // 0xFFFFFFFF cannot equal a colour made by RGB(), whose top byte is 0, so a pen that also
        // paints row 2 fails every comparison.
        return beside == RGB(255, 255, 255) ? colour : COLORREF(0xFFFFFFFF);
    }
    static COLORREF BrushColour(HBRUSH brush) {
        HDC dc = CreateCompatibleDC(0);
        HBITMAP bitmap = CreateCompatibleBitmap(0, 4, 4);
        HGDIOBJ old = SelectObject(dc, bitmap);
        RECT all = {0, 0, 4, 4};
        // FillRect takes the brush as an argument, so unlike the pen it is never selected and
        // needs no restoring.
        FillRect(dc, &all, brush);
        const COLORREF colour = GetPixel(dc, 1, 1);
        SelectObject(dc, old);
        DeleteObject(bitmap);
        DeleteDC(dc);
        return colour;
    }
};

TEST_F(StartupTest, SharedPensAndBrushesHaveTheirColours) {
    const WorkbenchResources& wb = Workbench();
    const struct {
        const char* name;
        HPEN pen;
        COLORREF colour;
    } pens[] = {
        {"hpenGrid", wb.hpenGrid, RGB(50, 50, 50)},
        {"hpenObject", wb.hpenObject, RGB(100, 100, 100)},
        {"hpenMarked", wb.hpenMarked, RGB(180, 180, 180)},
        {"hpenWhite", wb.hpenWhite, RGB(255, 255, 255)},
        {"hpenLight", wb.hpenLight, RGB(255, 255, 0)},
        {"hpenOperand", wb.hpenOperand, RGB(255, 0, 0)},
        {"hpenAndOperand", wb.hpenAndOperand, RGB(0, 255, 255)},
    };
    for (const auto& p : pens) {
        // A null pen stops the test here, before PenColour would draw with it and report a
        // misleading colour.
        ASSERT_NE(p.pen, 0) << p.name;
        EXPECT_EQ(PenColour(p.pen), p.colour) << p.name;
    }
    ASSERT_NE(wb.hbrEditor, 0);
    ASSERT_NE(wb.hbrStrip, 0);
    EXPECT_EQ(BrushColour(wb.hbrEditor), RGB(130, 130, 130));
    EXPECT_EQ(BrushColour(wb.hbrStrip), RGB(170, 170, 170));
}

TEST_F(StartupTest, StripBitmapsAreLoadedByButtonAndReleasedAtTheEnd) {
    for (int id = IDC_STRIP_FIRST_BUTTON; id <= IDC_STRIP_LAST_BUTTON; ++id) {
        HBITMAP bitmap = StripBitmap(id);
        ASSERT_NE(bitmap, 0) << STRIP_BITMAP_NAMES[id - IDC_STRIP_FIRST_BUTTON];
        BITMAP info = {};
        ASSERT_GT(GetObject(bitmap, sizeof info, &info), 0);
        EXPECT_EQ(info.bmWidth, 20);
        EXPECT_EQ(info.bmHeight, 20);
    }
    // The ids run from 307 to 318, giving indexes 0 to 11; 306 and 319 would index just outside
    // the array, so they must yield 0.
    EXPECT_EQ(StripBitmap(IDC_STRIP_FIRST_BUTTON - 1), 0);
    EXPECT_EQ(StripBitmap(IDC_STRIP_LAST_BUTTON + 1), 0);

    EndWorkbench();
    project = 0;
    for (int id = IDC_STRIP_FIRST_BUTTON; id <= IDC_STRIP_LAST_BUTTON; ++id) {
        EXPECT_EQ(StripBitmap(id), 0);
    }
    // Workbench() can still be called after the end because the structure itself lives on; only
    // its fields go back to null.
    EXPECT_EQ(Workbench().hpenGrid, 0);
    EXPECT_EQ(Workbench().lpfnTextureParamProc, nullptr);
}

// A second start while a workbench runs fails and leaves the running one as it was.
TEST_F(StartupTest, ASecondStartFailsAndLeavesTheFirstIntact) {
    // This has to be a copy: Workbench() returns a reference to the one live structure, so a
    // reference here would compare that structure with itself.
    const WorkbenchResources before = Workbench();
    const std::uint8_t* lattice = NoiseLattice();
    // The answer is set up beforehand because the message box opens inside StartWorkbench, which
    // returns only after it has been dismissed.
    harness::AnswerMessageBox(IDOK);

    EXPECT_EQ(StartWorkbench(instance, ShellOnlyProcs()), 0);

    EXPECT_EQ(OnlyMessageBox().text, "Could not register MainClass.");
    const WorkbenchResources& after = Workbench();
    EXPECT_EQ(after.hpenGrid, before.hpenGrid);
    EXPECT_EQ(after.hbrEditor, before.hbrEditor);
    EXPECT_EQ(after.bitmaps[0], before.bitmaps[0]);
    EXPECT_EQ(after.lpfnColorParamProc, before.lpfnColorParamProc);
    EXPECT_EQ(after.hLattice, before.hLattice);
    EXPECT_EQ(NoiseLattice(), lattice);
    // Equal handles do not show that the objects behind them still exist, so the pen is drawn
    // with, and an editor is opened below through the running project's menu.
    EXPECT_EQ(PenColour(after.hpenGrid), RGB(50, 50, 50));
    EXPECT_EQ(CountClassWindows("MainClass"), 1);
    Choose(CMD_PROJECT_NEW);
    Choose(CMD_PROJECT_EDITOR);
    EXPECT_NE(harness::FindTopWindow("EditClass", "Editor[1.1]"), 0);
}

// The lattice lives in a global-memory block of its own, filled by the generator
// s = s * 214013 + 2531011 from s = 1, and the engine reads it there.
TEST_F(StartupTest, TheLatticeIsAFilledGlobalBlockUntilTheEnd) {
    const HGLOBAL block = Workbench().hLattice;
    ASSERT_NE(block, 0);
    EXPECT_EQ(GlobalSize(block), LATTICE_SIZE);
    // The address is used after the unlock, so the comparison and the loop below count on the
    // block staying where it is.
    auto* bytes = static_cast<std::uint8_t*>(GlobalLock(block));
    GlobalUnlock(block);
    EXPECT_EQ(NoiseLattice(), bytes);
    std::uint32_t s = 1;
    int wrong = 0;
    for (std::size_t i = 0; i < LATTICE_SIZE; ++i) {
        // The unsigned 32-bit arithmetic wraps, as the generator needs. From s = 1 the first step
        // gives 2745024; shifted right by 16 that is 41, so byte 0 must be 41.
        s = s * 214013u + 2531011u;
        // Every wrong byte is counted, but only the first three are reported by position, so a
        // badly filled block does not flood the output.
        if (bytes[i] != ((s >> 16) & 0x7FFF) % 256 && ++wrong <= 3) ADD_FAILURE() << "byte " << i;
    }
    EXPECT_EQ(wrong, 0);

    EndWorkbench();
    project = 0;
    // Only the addresses are compared: the block has been freed, so bytes must not be read any
    // more. GlobalSize gives 0 for a handle that is no longer valid.
    EXPECT_NE(NoiseLattice(), bytes);
    EXPECT_EQ(GlobalSize(block), 0u);
}

// Without memory for its own block the lattice is filled in the engine's table, so textures
// still get their noise.
TEST_F(HarnessTest, WithoutALatticeBlockTheEnginesTableIsFilled) {
    SetLatticeBlock(nullptr);
    // Clearing the table first makes sure that values left by an earlier fill cannot pass for the
    // work of this start.
    std::memset(NoiseLattice(), 0, LATTICE_SIZE);
    harness::LimitGlobalAllocs(1);  // the project's state block, then nothing

    HWND project = StartWorkbench(instance, ShellOnlyProcs());
    // The limit is lifted before the first assertion, which could otherwise leave the test early
    // with the limit still in force.
    harness::LimitGlobalAllocs(-1);

    ASSERT_NE(project, 0);
    EXPECT_EQ(Workbench().hLattice, 0);
    const std::uint8_t* bytes = NoiseLattice();
    std::uint32_t s = 1;
    int wrong = 0;
    for (std::size_t i = 0; i < LATTICE_SIZE; ++i) {
        s = s * 214013u + 2531011u;
        if (bytes[i] != ((s >> 16) & 0x7FFF) % 256) ++wrong;
    }
    EXPECT_EQ(wrong, 0);
    // Going without the block is not a start-up failure, so the user must not see a message.
    EXPECT_TRUE(harness::ShownDialogs().empty());
    EndWorkbench();
}

TEST_F(StartupTest, ThreeDControlsAreToldOfColourChangesAndLetGoAtTheEnd) {
    std::vector<std::string> calls = harness::Ctl3dCalls();
    // Guards the indexes below: with fewer than two calls, before - 2 would wrap round to a huge
    // unsigned value.
    ASSERT_GE(calls.size(), 2u);
    const std::size_t before = calls.size();
    EXPECT_EQ(calls[before - 2], "Ctl3dRegister");
    EXPECT_EQ(calls[before - 1], "Ctl3dAutoSubclass");

    // SendMessage returns only after the window has handled the message, so the colour change is
    // recorded ahead of the calls made by EndWorkbench.
    EXPECT_EQ(SendMessage(project, WM_SYSCOLORCHANGE, 0, 0), 0);
    EndWorkbench();
    project = 0;

    // The list is fetched again because calls is a copy taken before these events. Exactly two
    // entries may have been added.
    calls = harness::Ctl3dCalls();
    ASSERT_EQ(calls.size(), before + 2);
    EXPECT_EQ(calls[before], "Ctl3dColorChange");
    EXPECT_EQ(calls[before + 1], "Ctl3dUnregister");
}

// Each class shows its own background, carries its own menu and has its extra bytes; only the
// editor's class turns a second click into a double click.
TEST_F(StartupTest, ClassesHaveTheirBackgroundsMenusExtraBytesAndClickStyles) {
    Choose(CMD_PROJECT_NEW);
    Choose(CMD_PROJECT_EDITOR);
    Choose(CMD_PROJECT_TRACER);
    Choose(CMD_PROJECT_HIERARCHY);
    HWND editor = harness::FindTopWindow("EditClass", nullptr);
    HWND tracer = harness::FindTopWindow("TraceClass", nullptr);
    HWND hierarchy = harness::FindTopWindow("ObjHierarchyClass", nullptr);
    ASSERT_TRUE(editor && tracer && hierarchy);

    const struct {
        const char* name;
        HWND hwnd;
        COLORREF background;
        UINT menuCommand;  // a command of the class menu; 0: no menu
        bool stateBytes;   // 6 extra bytes
        bool doubleClicks;
    } classes[] = {
        {"MainClass", project, BrushColour(GetStockObject(WHITE_BRUSH)), CMD_PROJECT_NEW, true,
         false},
        {"EditClass", editor, RGB(130, 130, 130), CMD_INSERT_SPHERE, true, true},
        {"TraceClass", tracer, BrushColour(GetStockObject(BLACK_BRUSH)), CMD_TRACE, true, false},
        {"ObjHierarchyClass", hierarchy, BrushColour(GetStockObject(GRAY_BRUSH)), 0, false, false},
    };
    for (const auto& c : classes) {
        SCOPED_TRACE(c.name);
        RECT client;
        GetClientRect(c.hwnd, &client);
        ASSERT_GT(client.bottom, 0);
        EXPECT_EQ(harness::Pixel(c.hwnd, client.right / 2, client.bottom / 2), c.background);

        HMENU menu = GetMenu(c.hwnd);
        if (c.menuCommand) {
            ASSERT_NE(menu, 0);
            // GetMenuState returns -1 as a UINT when the menu does not contain the command.
            EXPECT_NE(GetMenuState(menu, c.menuCommand, MF_BYCOMMAND), UINT(-1));
        } else {
            EXPECT_EQ(menu, 0);
        }

        // The last word of six extra bytes is at offset 4; offset 6 lies outside them. The
        // project window's words are its state, so only the bound is tried there.
        if (c.hwnd != project) {
            SetWindowWord(c.hwnd, 4, 0x1234);
            // A word written outside a window's extra bytes is not stored and reads back as 0, as
            // expected for ObjHierarchyClass, which has none.
            EXPECT_EQ(GetWindowWord(c.hwnd, 4), c.stateBytes ? 0x1234 : 0);
        }
        SetWindowWord(c.hwnd, 6, 0x1234);
        EXPECT_EQ(GetWindowWord(c.hwnd, 6), 0);
    }
    // The project's own state words must still be set after the attempt to write beyond them at
    // offset 6.
    EXPECT_NE(GetWindowWord(project, STATE_HANDLE_WORD), 0);
    EXPECT_NE(GetWindowLong(project, STATE_POINTER_LONG), 0);

    for (HWND hwnd : {editor, tracer}) harness::DoubleClick(hwnd, 20, 20);
    harness::PumpUntilIdle();
    // With the double-click class style the second press arrives as WM_LBUTTONDBLCLK; without it,
    // as another WM_LBUTTONDOWN. The editor is clicked first, so its two notes come first.
    const std::vector<std::pair<HWND, UINT>> expected = {
        {editor, WM_LBUTTONDOWN},
        {editor, WM_LBUTTONDBLCLK},
        {tracer, WM_LBUTTONDOWN},
        {tracer, WM_LBUTTONDOWN},
    };
    EXPECT_EQ(MouseNotes(), expected);
}

}  // namespace

// WINMAIN runs the message loop until the quit message and ends with its code, having released
// everything; a start-up failure ends it with 0 before any loop.
class WinMainTest : public HarnessTest {};

TEST_F(WinMainTest, EndsWithTheQuitCodeAndLeavesNothingBehind) {
    // Exit ends the program through the project's menu. QuitCode7 posts the quit message directly,
    // which closes no window, so the project window is left for WINMAIN to destroy.
    const struct {
        const char* name;
        std::function<void()> step;
        int result;
    } cases[] = {
        {"Exit",
         [] {
             EXPECT_TRUE(
                 harness::ChooseMenuCommand(FindWindow("MainClass", nullptr), CMD_PROJECT_EXIT));
         },
         0},
        {"QuitCode7", [] { PostQuitMessage(7); }, 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both steps are queued before WINMAIN is called, since it does not return until its loop
        // has ended.
        harness::QueueStep([] {
            HWND project = FindWindow("MainClass", nullptr);
            ASSERT_NE(project, 0);
            EXPECT_EQ(harness::Text(project), "Lumo[1]");
            EXPECT_TRUE(IsWindowVisible(project));
        });
        harness::QueueStep(c.step);

        EXPECT_EQ(WINMAIN(instance, 0, const_cast<LPSTR>(""), SW_SHOWMINIMIZED, ShellOnlyProcs()),
                  c.result);

        // Steps that never ran would skip their checks silently, so none may be left over.
        EXPECT_EQ(harness::StepsLeft(), 0);
        EXPECT_EQ(FindWindow("MainClass", nullptr), 0);
        EXPECT_EQ(Workbench().hLattice, 0);
        EXPECT_EQ(harness::Ctl3dCalls().back(), "Ctl3dUnregister");
        // The classes are free again: a second run can register them.
        WNDCLASS wc = {};
        wc.lpfnWndProc = DefWindowProc;
        wc.hInstance = instance;
        wc.lpszClassName = "MainClass";
        // RegisterClass returns 0 if the class name is still taken. The class is removed again
        // straight away so that the next case's WINMAIN can register MainClass itself.
        EXPECT_NE(RegisterClass(&wc), 0);
        UnregisterClass("MainClass", instance);
    }
}

TEST_F(WinMainTest, StartUpFailureEndsWithZeroBeforeAnyWindow) {
    WorkbenchProcs procs = ShellOnlyProcs();
    // The other three dialog procedures stay filled in, so the message must name this one.
    procs.noiseParamProc = nullptr;
    harness::AnswerMessageBox(IDOK);

    // No step is queued to post a quit message, so the call can return only because start-up
    // failed before the loop.
    EXPECT_EQ(WINMAIN(instance, 0, const_cast<LPSTR>(""), SW_SHOWNORMAL, procs), 0);

    EXPECT_EQ(OnlyMessageBox().text, "Could not instantiate NoiseParamProcInstance.");
    EXPECT_EQ(FindWindow("MainClass", nullptr), 0);
    EXPECT_EQ(Workbench().hLattice, 0);
}
