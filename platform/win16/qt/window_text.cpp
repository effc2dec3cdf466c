// Window texts and geometry: titles and control texts (through WM_SETTEXT / WM_GETTEXT),
// client and window rectangles, and client-to-screen conversion.

#include "platform/win16/qt/layer.h"

using namespace win16;

// Carries window texts as messages and works out rectangles and points from the live window
// record. Texts go through SendMessage, so a control's own procedure can answer for them. A dead
// handle gives a rectangle of zeros but leaves a point as it was.
void SetWindowText(HWND hwnd, LPCSTR text) {
    SendMessage(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text ? text : ""));
}

int GetWindowText(HWND hwnd, LPSTR buffer, int size) {
    if (!buffer || size <= 0) return 0;
    // Leaves an empty string if the procedure writes nothing.
    buffer[0] = '\0';
    // WPARAM has 16 bits: uncapped, a size of 70000 would arrive as 4464.
    return static_cast<int>(SendMessage(hwnd, WM_GETTEXT,
                                        static_cast<WPARAM>(std::min(size, 0xFFFF)),
                                        reinterpret_cast<LPARAM>(buffer)));
}

int GetWindowTextLength(HWND hwnd) {
    return static_cast<int>(SendMessage(hwnd, WM_GETTEXTLENGTH, 0, 0));
}

void GetClientRect(HWND hwnd, LPRECT rect) {
    if (!rect) return;
    *rect = RECT{0, 0, 0, 0};
    if (Window* w = LiveWindow(hwnd)) {
        QSize c = w->ClientSize();
        *rect = RECT{0, 0, c.width(), c.height()};
    }
}

void GetWindowRect(HWND hwnd, LPRECT rect) {
    if (!rect) return;
    *rect = RECT{0, 0, 0, 0};
    Window* w = LiveWindow(hwnd);
    if (!w) return;
    QPoint origin = w->rect.topLeft();
    // A child's rect is relative to its parent's client area, a top-level one's to the screen.
    if (w->IsChild())
        if (Window* parent = LiveWindow(w->parent)) origin = ClientToScreenPoint(*parent, origin);
    *rect =
        RECT{origin.x(), origin.y(), origin.x() + w->rect.width(), origin.y() + w->rect.height()};
}

void ClientToScreen(HWND hwnd, LPPOINT point) {
    Window* w = LiveWindow(hwnd);
    if (!w || !point) return;
    QPoint p = ClientToScreenPoint(*w, QPoint(point->x, point->y));
    *point = POINT{p.x(), p.y()};
}

void ScreenToClient(HWND hwnd, LPPOINT point) {
    Window* w = LiveWindow(hwnd);
    if (!w || !point) return;
    QPoint origin = ClientToScreenPoint(*w, QPoint(0, 0));
    *point = POINT{point->x - origin.x(), point->y - origin.y()};
}
