#pragma once

// The editor's view moved by the mouse, beside the tool strip's buttons and fields: the wheel
// zooms about the pointer, the middle button drags the view (pan), and the middle button with
// Shift turns it. Each changes the view values the strip changes (viewPos, viewRot), and the
// strip's fields show the new values.

#include "platform/win16/win16.h"
#include "win/editor/editor_state.h"

// The pure steps, on the view values alone. A pan by (dx, dy) pixels moves the picture with the
// pointer in the plane of the view distance; a turn by (dx, dy) pixels turns the view by
// TURN_DEGREES_PER_PIXEL about its y axis (across) and its x axis (down); a zoom by `notches`
// (positive: away from the user) brings the eye nearer by ZOOM_PER_NOTCH per notch and keeps
// the point of that plane under the window position (x, y) where it was.
constexpr double TURN_DEGREES_PER_PIXEL = 0.5;
constexpr double ZOOM_PER_NOTCH = 0.8;
void PanView(EDITSTATE& state, int dx, int dy);
void TurnView(EDITSTATE& state, int dx, int dy);
void ZoomView(EDITSTATE& state, int x, int y, double notches);

// The messages: WM_MBUTTONDOWN, WM_MOUSEMOVE with MK_MBUTTON, WM_MBUTTONUP, WM_MOUSEWHEEL.
void OnMiddleButtonDown(HWND hwnd, EDITSTATE& state, int x, int y);
void OnViewDrag(HWND hwnd, EDITSTATE& state, WPARAM keys, int x, int y);
void OnMiddleButtonUp(HWND hwnd);
void OnWheel(HWND hwnd, EDITSTATE& state, WPARAM wParam, LPARAM lParam);
