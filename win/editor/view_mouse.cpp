#include "win/editor/view_mouse.h"

#include <cmath>
#include <cstdint>

#include "win/editor/tool_strip.h"

namespace {

// The depth of the plane the view's moves are measured in: the view distance, as the drag of
// an object takes it; 1 where it is 0, so that a view at the origin still moves.
double PlaneDepth(const EDITSTATE& state) {
    const double d = std::fabs(state.viewPos.z);
    return d > 0 ? d : 1;
}

void ShowView(HWND hwnd, EDITSTATE& state) {
    ShowVectors(state.hwndStrip, state.viewPos, state.viewRot);
    InvalidateRect(hwnd, &state.area, FALSE);
}

}  // namespace

void PanView(EDITSTATE& state, int dx, int dy) {
    const int W = state.area.right, H = state.area.bottom;
    if (W <= 0 || H <= 0) return;
    // A point of the plane shows at W * (x - viewPos.x) / depth: the eye goes the other way.
    const double depth = PlaneDepth(state);
    state.viewPos.x -= dx * depth / W;
    state.viewPos.y -= dy * depth / H;
}

void TurnView(EDITSTATE& state, int dx, int dy) {
    state.viewRot.y += dx * TURN_DEGREES_PER_PIXEL;
    state.viewRot.x += dy * TURN_DEGREES_PER_PIXEL;
}

void ZoomView(EDITSTATE& state, int x, int y, double notches) {
    const int W = state.area.right, H = state.area.bottom;
    if (W <= 0 || H <= 0) return;
    const double before = PlaneDepth(state);
    state.viewPos.z *= std::pow(ZOOM_PER_NOTCH, notches);
    const double after = PlaneDepth(state);
    // The offset from the centre stays: (p - eye) * W / depth before equals it after.
    const double sx = x - W / 2, sy = y - H / 2;
    state.viewPos.x += sx * (before - after) / W;
    state.viewPos.y += sy * (before - after) / H;
}

void OnMiddleButtonDown(HWND hwnd, EDITSTATE& state, int x, int y) {
    state.lastMouse = {x, y};
    SetCapture(hwnd);
}

void OnViewDrag(HWND hwnd, EDITSTATE& state, WPARAM keys, int x, int y) {
    // Mouse positions are 16-bit client coordinates; so are their differences.
    const int dx = std::int16_t(x - state.lastMouse.x);
    const int dy = std::int16_t(y - state.lastMouse.y);
    state.lastMouse = {x, y};
    if (dx == 0 && dy == 0) return;
    if (keys & MK_SHIFT) {
        TurnView(state, dx, dy);
    } else {
        PanView(state, dx, dy);
    }
    ShowView(hwnd, state);
}

void OnMiddleButtonUp(HWND) { ReleaseCapture(); }

void OnWheel(HWND hwnd, EDITSTATE& state, WPARAM wParam, LPARAM lParam) {
    POINT at = {short(LOWORD(lParam)), short(HIWORD(lParam))};
    ScreenToClient(hwnd, &at);
    ZoomView(state, at.x, at.y, static_cast<short>(wParam) / double(WHEEL_DELTA));
    ShowView(hwnd, state);
}
