// Invalid areas and painting: a window with an invalid area receives WM_PAINT when its
// queue holds nothing else; BeginPaint waits for the display's next frame if the window's last
// one is too recent (frame_pacing.h), erases (WM_ERASEBKGND) if asked and validates.

#include <algorithm>

#include "platform/win16/qt/frame_pacing.h"
#include "platform/win16/qt/gdi.h"
#include "platform/win16/qt/layer.h"

namespace win16 {

namespace {

// Built-in controls drawn by the toolkit repaint themselves and never receive WM_PAINT.
bool PaintsItself(const Window& w) {
    // Dialogs and windows with a client surface take the message path. A control of another kind
    // without a client surface is left to the toolkit.
    return w.kind != ControlKind::None && w.kind != ControlKind::Dialog && !w.client;
}

QRect ClientRect(const Window& w) { return QRect(QPoint(0, 0), w.ClientSize()); }

}  // namespace

void InvalidateClient(Window& w, const QRegion& region, bool erase) {
    if (PaintsItself(w)) {
        if (w.outer) w.outer->update();
        return;
    }
    // Only the part inside the client area counts, so a rectangle wholly outside it leaves the
    // window untouched and out of the list.
    QRegion add = region & ClientRect(w);
    if (add.isEmpty()) return;
    w.invalid += add;
    // The flag is only raised here: a later call without erase does not cancel an erase already
    // asked for.
    if (erase) w.erase = true;
    auto& list = WindowSystem().invalidWindows;
    // The window is listed once however many areas are added to it.
    if (std::find(list.begin(), list.end(), w.hwnd) == list.end()) list.push_back(w.hwnd);
}

void ValidateClient(Window& w, const QRegion& region) {
    w.invalid -= region;
    if (w.invalid.isEmpty()) {
        // The erase request ends with the last invalid pixel; left set, it would make a later
        // invalidation without erase clear the background.
        w.erase = false;
        WindowSystem().invalidWindows.remove(w.hwnd);
    }
}

void EraseBackground(Window& w, HDC dc, COLORREF colour) {
    HBRUSH brush = CreateSolidBrush(colour);
    // The erase region is filled only while BeginPaint sends WM_ERASEBKGND. At other times it is
    // empty and the whole client area is filled.
    QRegion area = w.eraseRegion.isEmpty() ? QRegion(ClientRect(w)) : w.eraseRegion;
    for (const QRect& r : area) {
        // QRect::right() is the last pixel inside, while a RECT's right edge lies one past it:
        // left 10 and width 5 give 15, where right() would give 14.
        RECT rect{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
        FillRect(dc, &rect, brush);
    }
    DeleteObject(brush);
}

void SurfaceChanged(Window& w, const QRect& clientRect) {
    if (w.client)
        w.client->update(clientRect);
    else if (w.outer)
        w.outer->update(clientRect);
}

}  // namespace win16

using namespace win16;

static QRegion RegionOf(Window& w, LPCRECT rect) {
    if (!rect) return QRegion(QRect(QPoint(0, 0), w.ClientSize()));
    // The far edges of a RECT are outside it, but this QRect constructor takes the last pixel
    // inside: 0,0,10,10 becomes pixels 0 to 9. A RECT of no width or height gives an empty region,
    // so nothing is invalidated or validated.
    return QRegion(QRect(QPoint(rect->left, rect->top), QPoint(rect->right - 1, rect->bottom - 1)));
}

void InvalidateRect(HWND hwnd, LPCRECT rect, BOOL erase) {
    if (Window* w = LiveWindow(hwnd)) InvalidateClient(*w, RegionOf(*w, rect), erase != FALSE);
}

void InvalidateRgn(HWND hwnd, HRGN region, BOOL erase) {
    Window* w = LiveWindow(hwnd);
    if (!w) return;
    GdiObject* r = Gdi(region);
    // A zero handle stands for the whole client area; a nonzero handle that is not a region is
    // ignored.
    if (region && (!r || r->kind != GdiKind::Region)) return;
    InvalidateClient(*w, r ? r->region : RegionOf(*w, nullptr), erase != FALSE);
}

void ValidateRect(HWND hwnd, LPCRECT rect) {
    if (Window* w = LiveWindow(hwnd)) ValidateClient(*w, RegionOf(*w, rect));
}

void UpdateWindow(HWND hwnd) {
    Window* w = LiveWindow(hwnd);
    // WM_PAINT is sent straight to the window procedure, not queued, and only if there is
    // something to paint in a visible window.
    if (!w || w->invalid.isEmpty() || !IsWindowVisible(hwnd)) return;
    SendMessage(hwnd, WM_PAINT, 0, 0);
}

HDC BeginPaint(HWND hwnd, LPPAINTSTRUCT ps) {
    if (!LiveWindow(hwnd) || !ps) return 0;
    PaceFrame(hwnd);
    // The window is looked up afresh after the pacing wait, because a pointer taken before it may
    // no longer be good.
    Window* w = LiveWindow(hwnd);
    if (!w) return 0;
    *ps = PAINTSTRUCT{};
    HDC dc = CreateWindowDc(hwnd);
    ps->hdc = dc;
    QRect bounds = w->invalid.boundingRect();
    ps->rcPaint = RECT{bounds.left(), bounds.top(), bounds.left() + bounds.width(),
                       bounds.top() + bounds.height()};
    bool erase = w->erase;
    // The bounds, erase flag and region are copied first, since validating clears them all.
    QRegion painted = w->invalid;
    ValidateClient(*w, w->invalid);
    ps->fErase = FALSE;
    if (erase) {
        // This limits EraseBackground to the area being painted while the message is handled.
        w->eraseRegion = painted;
        // A nonzero answer means the background was erased, so fErase tells the program to erase
        // only when the answer was zero.
        ps->fErase = SendMessage(hwnd, WM_ERASEBKGND, dc, 0) ? FALSE : TRUE;
        // The handler may have destroyed the window, so it is looked up again before its erase
        // region is cleared.
        if (Window* again = LiveWindow(hwnd)) again->eraseRegion = QRegion();
    }
    return dc;
}

void EndPaint(HWND hwnd, const PAINTSTRUCT* ps) {
    if (ps) ReleaseDC(hwnd, ps->hdc);
}
