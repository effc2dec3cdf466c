#pragma once

// Picking by screen position and the mouse-to-world mapping of a drag.

#include "core/scene/records.h"
#include "win/editor/editor_state.h"

// Half the side of the square around an object's projected position that a click must fall
// strictly inside.
constexpr double PICK_RADIUS = 5.0;

// The first record, in search order, whose projected position (no clip, no depth offset) lies
// strictly within PICK_RADIUS of (x, y) on both axes; its mark bit is set. Search order: each
// top-level object from the head, then its operands, then its linked objects; then the lights.
// Null when nothing is hit or no scene is attached.
ED_OBJ* PickObject(const EDITSTATE& state, double x, double y);

// The world displacement for a mouse move from lastMouse to (x, y), which keeps an object at
// the default eye distance under the cursor in every view; lastMouse becomes (x, y). While the
// drawing area has no width or no height the displacement is zero.
VECTOR DragDelta(EDITSTATE& state, int x, int y);
