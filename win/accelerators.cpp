#include "win/accelerators.h"

#include "win/window_walk.h"
#include "win/workbench.h"

namespace {

// The top-level window that holds hwnd: hwnd itself, or the window its chain of parents ends
// in. Owned pop-ups (dialogs) are top-level windows of their own.
HWND TopLevelWindow(HWND hwnd) {
    while (hwnd && (GetWindowLong(hwnd, GWL_STYLE) & WS_CHILD)) hwnd = GetParent(hwnd);
    return hwnd;
}

}  // namespace

bool TranslateWorkbenchAccelerator(MSG* msg) {
    if (!msg || (msg->message != WM_KEYDOWN && msg->message != WM_CHAR)) return false;
    const HWND top = TopLevelWindow(msg->hwnd);
    if (!top || !IsWindowOfClass(top, "EditClass")) return false;
    return TranslateAccelerator(top, Workbench().hAccelEditor, msg) != 0;
}

void DispatchWorkbenchMessage(MSG* msg) {
    if (TranslateWorkbenchAccelerator(msg)) return;
    TranslateMessage(msg);
    DispatchMessage(msg);
}

LRESULT AcceleratorFilter(int code, WPARAM wParam, LPARAM lParam) {
    if (code == MSGF_DIALOGBOX && TranslateWorkbenchAccelerator(reinterpret_cast<MSG*>(lParam)))
        return TRUE;
    return CallNextHookEx(Workbench().hAcceleratorFilter, code, wParam, lParam);
}
