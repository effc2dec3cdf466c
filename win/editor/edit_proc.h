#pragma once

// EDITPROC: the window procedure of class EditClass. An editor window shows the scene of the
// project window that owns it as wireframes through its own view, with the move/rotate strip
// along its bottom edge.

#include "platform/win16/win16.h"
#include "win/editor/editor_state.h"

LRESULT EDITPROC(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// Moves the strip along the bottom of the editor's client rectangle: its top edge one pixel
// below the drawing area, as wide as the client area.
void PlaceStrip(HWND strip, RECT client);
