#pragma once

// Test harness of the Win16-style layer (library lumo_win16_harness, for tests only).
//
// Tests run the layer headless (QT_QPA_PLATFORM=offscreen) without a WINMAIN loop: Start()
// once, then create windows, post messages and PumpUntilIdle(). Input is delivered as real
// toolkit input events through the same path a user's input takes, so it arrives in window
// procedures as queued messages, in order, with modal windows blocking it as they would.
//
// A handler that runs a nested loop (a modal dialog, a message box, a held button's repeat
// loop) is driven with scripted steps: QueueStep() adds a step, and every message loop (the
// harness's own pump, GetMessage, PeekMessage, DialogBoxParam, MessageBox) runs the next step
// when it finds nothing else to do. What a step does (input, posted messages) arrives in the
// pass of the loop the step ran in, as a user's input made during that pass would: a loop that
// drains the queue with PeekMessage takes it before PeekMessage returns FALSE, and runs at
// most one step per pass. So a held button released in the third step is released in the
// third pass of its repeat loop.
//
//     harness::QueueStep([] {                         // runs inside the dialog's loop
//         HWND dlg = harness::FindTopWindow(nullptr, "Sphere");
//         harness::TypeText(GetDlgItem(dlg, 409), "0.1");
//         harness::Click(GetDlgItem(dlg, 402), 5, 5);
//     });
//     PostMessage(editor, WM_COMMAND, 1044, 0);
//     harness::PumpUntilIdle();
//
// Message boxes, the common dialogs and popup menus take scripted answers (AnswerMessageBox,
// ...), given when the dialog's loop first finds nothing else to do, so that messages queued
// before it opened are dispatched first. One that appears without an answer fails the current
// test, is recorded, and is closed at once with its cancelling answer. Every one shown is recorded
// (kind, text, caption, style) for assertions. A loop that would wait forever (nothing queued,
// nothing invalid, no step left) fails the test and ends every running loop (GetMessage returns
// FALSE, dialogs return -1).

#include <functional>
#include <string>
#include <vector>

#include "platform/win16/win16.h"

namespace harness {

// Starts the layer for tests (once per process; later calls return the same instance).
HINSTANCE Start();
// Ends the current test's windows: destroys every window, empties the queue, and fails the
// test if scripted steps or answers are left unused. The program's window classes are
// unregistered; resources stay registered.
void Reset();

// Runs the layer's loop until idle: toolkit events handled, message queue empty, no window
// with an invalid area left, every scripted step run. Returns false if WM_QUIT was taken from
// the queue (its code is then in QuitCode()).
bool PumpUntilIdle();
int QuitCode();

// Scripted steps, run one per idle moment of whatever loop is running, in order.
void QueueStep(std::function<void()> step);
int StepsLeft();

// Finds a top-level window by class and title (either may be null for "any").
HWND FindTopWindow(LPCSTR className, LPCSTR title);

// Mouse and keyboard input at client coordinates of hwnd (a window or a control). keys holds
// MK_SHIFT and MK_CONTROL for modifiers held during the action, and for keys also ALT_KEY (the
// Alt key, which has no mouse flag of its own): PressKey('O', ALT_KEY) is Alt+O.
constexpr UINT ALT_KEY = 0x0100;
enum class Button { Left, Right, Middle };
void Click(HWND hwnd, int x, int y, UINT keys = 0);
void DoubleClick(HWND hwnd, int x, int y, UINT keys = 0);
void RightClick(HWND hwnd, int x, int y);
void Drag(HWND hwnd, int x0, int y0, int x1, int y1, int steps = 4, UINT keys = 0);
void MouseDown(HWND hwnd, int x, int y, Button button = Button::Left, UINT keys = 0);
void MouseMove(HWND hwnd, int x, int y, UINT keys = 0);  // With the buttons currently held.
void MouseUp(HWND hwnd, int x, int y, Button button = Button::Left, UINT keys = 0);
// Turns the mouse wheel over hwnd at (x, y) by `turn` (multiples of WHEEL_DELTA; positive:
// away from the user).
void Wheel(HWND hwnd, int x, int y, int turn, UINT keys = 0);
// Closes a top-level window as the window manager's close button does.
void CloseByWindowManager(HWND hwnd);
// Resizes a top-level window's client area as a user dragging its border does.
void ResizeByWindowManager(HWND hwnd, int clientWidth, int clientHeight);
// Gives hwnd the keyboard focus as a user's click into it would (for an edit: no caret move).
void Focus(HWND hwnd);
// Types text into the window that has the focus, focusing hwnd first if it is not null.
void TypeText(HWND hwnd, const std::string& text);
// Presses and releases one virtual key (VK_TAB, VK_RETURN, VK_ESCAPE, 'Z', ...) in the focus
// window; the modifier keys of `keys` (MK_CONTROL, MK_SHIFT) go down before it and up after it,
// as a keyboard types them.
void PressKey(int vk, UINT keys = 0);

// Chooses a command of window's menu bar as a user would (through the menu's own action);
// false when no item has the id or it is grayed.
bool ChooseMenuCommand(HWND window, UINT id);
// Answers the next TrackPopupMenu with the item id (0 dismisses the popup).
void AnswerPopupMenu(UINT id);

// Scripted answers, used in order of appearance.
void AnswerMessageBox(int answer);               // IDOK, IDYES, IDNO, IDCANCEL
void AnswerFileDialog(const std::string& path);  // Types the path and confirms.
void ConfirmFileDialog();  // Confirms the name the dialog shows, typing nothing.
void CancelFileDialog();
void AnswerColorDialog(COLORREF colour);
void CancelColorDialog();

enum class DialogKind { MessageBox, OpenFile, SaveFile, Color, PopupMenu };
struct ShownDialog {
    DialogKind kind;
    std::string text;     // Message text; the file dialog's preset name; popup: empty.
    std::string caption;  // Caption or dialog title.
    UINT style;           // MessageBox style, OPENFILENAME or CHOOSECOLOR flags.
    COLORREF colour;      // Colour dialog: the initial colour.
    std::vector<std::pair<std::string, std::string>> filters;  // File dialog: (text, pattern).
    bool expected;                                             // An answer was scripted for it.
    std::vector<std::string> offered;  // File dialog: the filter texts it lists, in order.
    std::string nameShown;  // File dialog: its name field when answered (or when it opened).
};
const std::vector<ShownDialog>& ShownDialogs();
void ClearShownDialogs();

// What the screen shows of a window or control at a client point (children included).
COLORREF Pixel(HWND hwnd, int x, int y);
// Saves what the screen shows of a top-level window (frame excluded) as a PNG file.
bool SavePng(HWND hwnd, const std::string& path);
// A window's or control's text (GetWindowText without a length limit).
std::string Text(HWND hwnd);
// Makes GlobalAlloc fail after `successes` more allocations (negative: never), as when
// memory runs out. Reset() lifts the limit.
void LimitGlobalAllocs(int successes);
// Makes GlobalAlloc fail when the live blocks would hold more than `bytes` bytes beyond what
// they hold now (negative: no limit): memory that runs short, and comes back as blocks are
// freed. Reset() lifts the limit.
void LimitGlobalMemory(long long bytes);
// The bytes the live global blocks hold.
long long GlobalMemoryInUse();
// The 3-D control calls made so far, by name ("Ctl3dRegister", ...), in order.
std::vector<std::string> Ctl3dCalls();

// Frame pacing as on a display of refreshHz (0 or less: a display that does not tell its
// rate), on a fake clock in nanoseconds that starts at 0 and moves only by AdvanceFakeClock and
// by the paints that wait for their frame. Headless, nothing waits otherwise; Reset() returns
// to that.
void FakeDisplay(double refreshHz);
void AdvanceFakeClock(long long nanoseconds);
long long FakeClockNow();

}  // namespace harness
