// The default window procedure: closing destroys, painting validates, erasing fills with the
// class background, and texts are kept for the window.

#include "platform/win16/qt/gdi.h"
#include "platform/win16/qt/layer.h"

using namespace win16;

// Gives a window the standard answer to messages its own procedure leaves alone; DialogWindowProc
// also ends here. A dead handle or an unlisted message yields 0.
LRESULT DefWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    Window* w = LiveWindow(hwnd);
    if (!w) return 0;
    switch (message) {
        case WM_CLOSE:
            DestroyWindow(hwnd);
            return 0;
        case WM_PAINT: {
            PAINTSTRUCT ps;
            // Nothing is drawn between the two calls: the pair itself validates the window, and
            // without it WM_PAINT would stay pending.
            BeginPaint(hwnd, &ps);
            EndPaint(hwnd, &ps);
            return 0;
        }
        case WM_ERASEBKGND: {
            COLORREF colour;
            // Returning 0 says that nothing was erased, as for a class with no background brush.
            if (!w->cls->background || !BrushColour(w->cls->background, &colour)) return 0;
            EraseBackground(*w, static_cast<HDC>(wParam), colour);
            return 1;
        }
        case WM_SETTEXT:
            // A null lParam sets the empty text, since a string cannot be built from a null
            // pointer.
            w->text = lParam ? reinterpret_cast<LPCSTR>(lParam) : "";
            if (!w->IsChild() && w->outer)
                w->outer->setWindowTitle(ToQString(w->text));
            else if (w->kind != ControlKind::None)
                SetControlText(*w, w->text);
            return TRUE;
        case WM_GETTEXT:
            CopyOut(w->text, reinterpret_cast<LPSTR>(lParam), wParam);
            // Measured in the caller's buffer rather than in w->text, so the count is that of the
            // characters really delivered.
            return lParam && wParam
                       ? static_cast<LRESULT>(std::strlen(reinterpret_cast<LPSTR>(lParam)))
                       : 0;
        case WM_GETTEXTLENGTH:
            return static_cast<LRESULT>(w->text.size());
        default:
            return 0;
    }
}
