#pragma once

// The world-space segments of every wireframe the editor draws: grid squares, sphere, tube,
// light star, camera symbol and the axis marker. Pure functions of the record values; the
// drawing routines of wireframe.h take each segment through the view and draw it.

#include <vector>

#include "core/scene/records.h"

struct Segment {
    VECTOR a;
    VECTOR b;
};
using Segments = std::vector<Segment>;

// Fixed sizes of the symbols, in scene units.
constexpr double MARKER_ARM = 20.0;
constexpr double LIGHT_ARM = 20.0;
constexpr double LIGHT_DIAGONAL = 13.3332;
constexpr double GRID_HALF = 100.0;
constexpr double GRID_STEP = 25.0;

// 18 lines: a 200 x 200 square in the local plane y = 0 with lines every 25, turned by r and
// moved to p.
Segments GridSquareSegments(VECTOR p, VECTOR r);

// 120 lines: three families of five parallel circles of 8 segments each, about centre p. The
// circles at the poles collapse to points (zero-length segments).
Segments SphereSegments(VECTOR p, double radius);

// 54 lines: the elliptic cylinder (y / size.y)^2 + (z / size.z)^2 = 1 between x = -size.x and
// x = +size.x in its own frame, as two end caps through nine stations and nine pairs of
// length lines, turned by r and moved to p.
Segments TubeSegments(VECTOR p, VECTOR r, VECTOR size);

// 7 lines: three axis lines and four diagonals through p.
Segments LightSegments(VECTOR p);

// 5 lines from the camera position: four toward the corners of the viewing pyramid, one along
// the viewing direction.
Segments CameraSegments(VECTOR camPos, VECTOR camRot);

// 3 lines: the unrotated axes from p.
Segments MarkerSegments(VECTOR p);
