#pragma once

// The move/rotate strip along the bottom of every editor window: dialog 300, a modeless child
// of the editor with six number fields (view position x, y, z and view rotation x, y, z) and
// twelve owner-drawn buttons that move or turn the view while held. It keeps no state of its
// own: every message reaches the editor's EDITSTATE through the parent's window long.

#include "core/scene/records.h"
#include "platform/win16/win16.h"

// The first step of every press (scene units or degrees) and its growth after each pass.
constexpr double STEP_START = 0.1;
constexpr double STEP_GROWTH = 0.5;

BOOL EDITFUNCTIONSPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// Writes a into fields 301, 302, 303 and b into 304, 305, 306; nothing without a strip.
void ShowVectors(HWND dialog, VECTOR a, VECTOR b);

// Applies the held button's step once per pass, repainting the editor's drawing area and
// dispatching every waiting message between passes; returns on the first pass after the
// button shows released (or when the strip or its editor went away meanwhile).
void RepeatStep(HWND dialog, int buttonId);

void DrawMyButton(HWND dialog, int buttonId, const DRAWITEMSTRUCT& item);

// A two-tone frame: white top and left, grey right and bottom when raised (bit 0 of state
// clear); swapped, with a doubled top-left line, when pressed.
void DrawBevel(HDC dc, int x0, int y0, int x1, int y1, UINT state);
