// How windows relate: parent and owner, the top-level window order walked by FindWindow and
// GetWindow, the child under a point, and the extra bytes a class reserves per window.

#include <algorithm>

#include "platform/win16/qt/layer.h"

using namespace win16;

HWND GetParent(HWND hwnd) {
    Window* w = LiveWindow(hwnd);
    if (!w) return 0;
    return w->IsChild() ? w->parent : w->owner;
}

HWND GetDesktopWindow() { return WindowSystem().desktop; }

HWND FindWindow(LPCSTR className, LPCSTR title) {
    for (HWND hwnd : WindowSystem().zOrder) {
        Window* w = LiveWindow(hwnd);
        if (!w) continue;
        if (className && !SameNoCase(w->cls->name, className)) continue;
        if (title && !SameNoCase(w->text, title)) continue;
        return hwnd;
    }
    return 0;
}

HWND GetWindow(HWND hwnd, UINT relation) {
    Window* w = LiveWindow(hwnd);
    if (!w) return 0;
    if (relation == GW_OWNER) return w->IsChild() ? 0 : w->owner;
    if (relation == GW_CHILD) return w->children.empty() ? 0 : w->children.front();
    std::vector<HWND> siblings;
    if (w->IsChild())
        siblings = LiveWindow(w->parent) ? LiveWindow(w->parent)->children : std::vector<HWND>{};
    else
        siblings.assign(WindowSystem().zOrder.begin(), WindowSystem().zOrder.end());
    if (siblings.empty()) return 0;
    auto it = std::find(siblings.begin(), siblings.end(), hwnd);
    switch (relation) {
        case GW_HWNDFIRST:
            return siblings.front();
        case GW_HWNDLAST:
            return siblings.back();
        case GW_HWNDNEXT:
            return it != siblings.end() && it + 1 != siblings.end() ? *(it + 1) : 0;
        case GW_HWNDPREV:
            return it != siblings.end() && it != siblings.begin() ? *(it - 1) : 0;
        default:
            return 0;
    }
}

HWND ChildWindowFromPoint(HWND parent, POINT point) {
    Window* w = LiveWindow(parent);
    if (!w) return 0;
    QSize c = w->ClientSize();
    if (point.x < 0 || point.y < 0 || point.x >= c.width() || point.y >= c.height()) return 0;
    for (HWND child : w->children)
        if (Window* cw = LiveWindow(child); cw && cw->rect.contains(point.x, point.y)) return child;
    return parent;
}

namespace {

// The extra bytes of a live window at offset, for a value the program lays out in `width`
// bytes of the class's extra bytes; null when they lie outside them. A long takes four bytes
// of that layout and is stored in full width (a pointer) in the spare bytes behind them.
std::uint8_t* ExtraBytes(HWND hwnd, int offset, int width) {
    Window* w = LiveWindow(hwnd);
    if (!w || offset < 0 || offset + width > w->cls->cbWndExtra) return nullptr;
    return &w->extra[static_cast<std::size_t>(offset)];
}

template <class T>
T ReadExtra(HWND hwnd, int offset, int width) {
    T value = 0;
    if (const std::uint8_t* at = ExtraBytes(hwnd, offset, width))
        std::memcpy(&value, at, sizeof value);
    return value;
}

// Stores value and returns the one it replaced; 0 when nothing was stored.
template <class T>
T WriteExtra(HWND hwnd, int offset, int width, T value) {
    std::uint8_t* at = ExtraBytes(hwnd, offset, width);
    if (!at) return 0;
    T old;
    std::memcpy(&old, at, sizeof old);
    std::memcpy(at, &value, sizeof value);
    return old;
}

}  // namespace

WORD GetWindowWord(HWND hwnd, int offset) { return ReadExtra<WORD>(hwnd, offset, 2); }
WORD SetWindowWord(HWND hwnd, int offset, WORD value) { return WriteExtra(hwnd, offset, 2, value); }
LONG GetWindowLong(HWND hwnd, int offset) {
    if (offset == GWL_STYLE) {
        // The creation style, with WS_VISIBLE and WS_DISABLED as the window is now.
        Window* w = LiveWindow(hwnd);
        if (!w) return 0;
        DWORD style = w->style & ~(WS_VISIBLE | WS_DISABLED);
        if (w->visible) style |= WS_VISIBLE;
        if (!w->enabled) style |= WS_DISABLED;
        return static_cast<LONG>(style);
    }
    return ReadExtra<LONG>(hwnd, offset, 4);
}
LONG SetWindowLong(HWND hwnd, int offset, LONG value) { return WriteExtra(hwnd, offset, 4, value); }
