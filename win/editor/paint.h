#pragma once

// Painting of an editor window: the whole drawing area every time, background, grid box and
// scene, straight onto the window or through an off-screen bitmap made for this one paint.

#include "platform/win16/win16.h"
#include "win/editor/editor_state.h"

void PaintEditor(HWND hwnd, const EDITSTATE& state);

// The five faces of the cube from -100 to +100 that form the grid box; the face toward the
// default eye (z = -100) is left open.
void DrawGridBox(const EDITSTATE& state, HDC dc);
