#pragma once

// Painting of an editor window: the whole drawing area every time, background, grid box and
// scene, straight onto the window or through an off-screen bitmap made for this one paint.

#include "core/scene/records.h"
#include "platform/win16/win16.h"
#include "win/editor/editor_state.h"

void PaintEditor(HWND hwnd, const EDITSTATE& state);

// The five faces of the cube from -100 to +100 that form the grid box, each a grid square at a
// position and rotation (degrees); the face toward the default eye (z = -100) is left open.
struct GridFace {
    VECTOR pos;
    VECTOR rot;
};
constexpr GridFace GRID_BOX[] = {
    {{0, 100, 0}, {0, 0, 0}},    // top
    {{-100, 0, 0}, {0, 0, 90}},  // left
    {{100, 0, 0}, {0, 0, -90}},  // right
    {{0, 0, 100}, {-90, 0, 0}},  // back
    {{0, -100, 0}, {0, 0, 0}},   // bottom
};
void DrawGridBox(const EDITSTATE& state, HDC dc);
