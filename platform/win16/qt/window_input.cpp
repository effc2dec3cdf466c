// Where input goes: mouse capture, cursor confinement, enabled windows and the focus.

#include <QApplication>

#include "platform/win16/qt/focus_notice.h"
#include "platform/win16/qt/layer.h"
#include "platform/win16/qt/window_widget.h"

using namespace win16;

HWND SetCapture(HWND hwnd) {
    HWND old = WindowSystem().capture;
    WindowSystem().capture = LiveWindow(hwnd) ? hwnd : 0;
    return old;
}

void ReleaseCapture() { WindowSystem().capture = 0; }
HWND GetCapture() { return LiveWindow(WindowSystem().capture) ? WindowSystem().capture : 0; }

void ClipCursor(LPCRECT rect) {
    WindowSystem().clipCursor = rect != nullptr;
    if (rect) WindowSystem().clipRect = *rect;
}

BOOL EnableWindow(HWND hwnd, BOOL enable) {
    Window* w = LiveWindow(hwnd);
    if (!w) return FALSE;
    BOOL wasDisabled = !w->enabled;
    w->enabled = enable != FALSE;
    UpdateControlEnabled(*w);
    if (wasDisabled != !w->enabled) SendMessage(hwnd, WM_ENABLE, enable ? TRUE : FALSE, 0);
    return wasDisabled;
}

BOOL IsWindowEnabled(HWND hwnd) { return LiveWindow(hwnd) && IsEffectivelyEnabled(hwnd); }

namespace win16 {

HWND MoveFocus(HWND hwnd, Qt::FocusReason reason) {
    HWND old = GetFocus();
    if (hwnd && !InputWidget(hwnd)) return old;
    // The control losing the focus tells its parent before the focus moves, so the parent
    // reads what the control holds at this moment.
    bool told = TellFocusLeaving(old, hwnd);
    if (!hwnd) {
        if (QWidget* f = QApplication::focusWidget()) f->clearFocus();
        if (told && GetFocus() == old) FocusStayed(old);
        return old;
    }
    QWidget* target = InputWidget(hwnd);  // The parent may have destroyed it meanwhile.
    if (!target) return old;
    Window* w = LiveWindow(hwnd);
    if (w && w->kind != ControlKind::None && w->outer && !w->client) target = w->outer;
    if (QWidget* top = target->window(); top && QApplication::activeWindow() != top) {
        top->activateWindow();
        QApplication::setActiveWindow(top);
    }
    target->setFocus(reason);
    if (told && old != hwnd && GetFocus() == old) FocusStayed(old);
    // The keyboard selects the whole text of the field it reaches (the toolkit does so only
    // when the field did not hold the focus already).
    if (reason != Qt::OtherFocusReason && w && w->kind == ControlKind::Edit)
        SendMessage(hwnd, EM_SETSEL, 0, MAKELONG(0, 0xFFFF));
    return old;
}

}  // namespace win16

HWND SetFocus(HWND hwnd) { return MoveFocus(hwnd, Qt::OtherFocusReason); }

HWND GetFocus() { return WindowOfWidget(QApplication::focusWidget()); }
