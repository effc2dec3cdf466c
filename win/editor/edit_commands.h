#pragma once

// The "&Object" menu of an editor window and its mouse handling: insert, delete, load, save,
// the boolean links, picking, dragging and the right-button pop-up.

#include "platform/win16/win16.h"
#include "win/editor/editor_state.h"

// Every editor window, this one included, repaints.
void BroadcastRedraw();

// Carries out 1020..1024, 1033, 1037..1039, 1042 and 1043, each one step of the project's
// history when it changed the scene (project_history.h); false for other ids.
bool ObjectCommand(HWND hwnd, EDITSTATE& state, int id);

// WM_LBUTTONDOWN, WM_MOUSEMOVE, WM_LBUTTONUP and WM_RBUTTONDOWN at client position (x, y). A
// link click is one step of the history, and so is a drag, recorded at the button's release.
void OnLeftButtonDown(HWND hwnd, EDITSTATE& state, int x, int y);
void OnMouseMove(HWND hwnd, EDITSTATE& state, WPARAM keys, int x, int y);
void OnLeftButtonUp(HWND hwnd, EDITSTATE& state);
void OnRightButtonDown(HWND hwnd, int x, int y);
