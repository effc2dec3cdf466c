#pragma once

// Wireframe drawing into an editor's device context, whose viewport origin PaintEditor has put
// at the centre of the drawing area. Every segment goes through the editor's view and is drawn
// with the pen the caller selected, except where a routine says it selects its own.

#include "core/scene/records.h"
#include "platform/win16/win16.h"
#include "win/editor/editor_state.h"
#include "win/editor/view.h"

// Added to both view depths of every perspective segment, so that the end the clip puts on the
// eye plane (z = 0) projects to a finite point.
constexpr double DEPTH_OFFSET = 2.0;

// The device offsets of the segment a-b as the editor draws it: in perspective clipped to the
// part in front of the eye and pushed back by DEPTH_OFFSET (false when nothing is in front);
// in the parallel view neither. Hit tests project without this.
bool ProjectSegment(const EDITSTATE& state, VECTOR a, VECTOR b, ScreenOffset* p1, ScreenOffset* p2);

void DrawLine3D(const EDITSTATE& state, HDC dc, VECTOR a, VECTOR b);
void DrawGridSquare(const EDITSTATE& state, HDC dc, VECTOR p, VECTOR r);
void DrawSphere(const EDITSTATE& state, HDC dc, VECTOR p, double radius);
void DrawTube(const EDITSTATE& state, HDC dc, VECTOR p, VECTOR r, VECTOR size);
void DrawLight(const EDITSTATE& state, HDC dc, VECTOR p);
void DrawCamera(const EDITSTATE& state, HDC dc);

// Selects hpenWhite for a marked object (flags non-zero), else hpenMarked, and leaves it
// selected; three unrotated axis arms of length 20 from p.
void DrawMarker(const EDITSTATE& state, HDC dc, VECTOR p, WORD flags);

// The outline of one object by its type code (sphere, plane as a grid square, tube; a quadric
// has none), then its marker.
void DrawObject(const EDITSTATE& state, HDC dc, const ED_OBJ& object);

// Every object with its first-level operands and linked objects, every light and the camera
// of state.scene, each with its pen. Nothing when no scene is attached.
void DrawScene(const EDITSTATE& state, HDC dc);
