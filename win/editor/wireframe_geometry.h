#pragma once

// The world-space lines of every wireframe the editor draws: grid squares, sphere, tube,
// light star, camera symbol and the axis marker. Pure functions of the record values; the
// drawing routines of wireframe.h take each line through the view and draw it.
//
// A wireframe is held as polylines (runs of points, each line going from one point of a run
// to the next), so that the drawing turns a corner that two lines share through the view
// once. The order of the runs and the direction of every line are part of the picture (a
// line leaves out its end point); the order of lines of one pen is not.

#include <vector>

#include "core/scene/records.h"

struct Outline {
    std::vector<VECTOR> points;
    std::vector<int> runs;  // the number of points of each run, in order

    void Clear() {
        points.clear();
        runs.clear();
    }
    // A run of two points: one line from a to b.
    void Line(VECTOR a, VECTOR b) {
        points.push_back(a);
        points.push_back(b);
        runs.push_back(2);
    }
};

struct Segment {
    VECTOR a;
    VECTOR b;
};
using Segments = std::vector<Segment>;

// The lines of an outline one by one, in order.
Segments SegmentsOf(const Outline& outline);

// Fixed sizes of the symbols, in scene units.
constexpr double MARKER_ARM = 20.0;
constexpr double LIGHT_ARM = 20.0;
constexpr double LIGHT_DIAGONAL = 13.3332;
constexpr double GRID_HALF = 100.0;
constexpr double GRID_STEP = 25.0;

// Each adds its lines to out.

// 18 lines: a 200 x 200 square in the local plane y = 0 with lines every 25, turned by r and
// moved to p.
void GridSquareOutline(Outline& out, VECTOR p, VECTOR r);

// 120 lines: three families of five parallel circles of 8 segments each, about centre p, as
// 30 half circles of 4 lines. The circles at the poles collapse to points (zero-length lines).
void SphereOutline(Outline& out, VECTOR p, double radius);

// 54 lines: the elliptic cylinder (y / size.y)^2 + (z / size.z)^2 = 1 between x = -size.x and
// x = +size.x in its own frame, as two end caps through nine stations (four half caps of 9
// lines) and nine pairs of length lines, turned by r and moved to p.
void TubeOutline(Outline& out, VECTOR p, VECTOR r, VECTOR size);

// 7 lines: three axis lines and four diagonals through p.
void LightOutline(Outline& out, VECTOR p);

// 5 lines from the camera position: four toward the corners of the viewing pyramid, one along
// the viewing direction.
void CameraOutline(Outline& out, VECTOR camPos, VECTOR camRot);

// 3 lines: the unrotated axes from p.
void MarkerOutline(Outline& out, VECTOR p);
