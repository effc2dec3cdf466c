#pragma once

// The engine's geometric vocabulary: vectors (points, directions and colours), rays, the one
// rotation routine every part of the system turns things with, the clip of a segment against the
// eye plane z = 0, and the primary ray through a pixel. All are pure value operations.
//
// They are defined out of line, in the engine library, so that every caller in both programs
// gets the same arithmetic, compiled once with the engine's floating-point settings.

#include <cstddef>

#include "core/scene/records.h"

// A ray: origin o and direction d. Directions built by the engine are unit length.
struct RAY {
    VECTOR o;
    VECTOR d;
};

// Degrees to radians with the factor 3.1415 / 180 (not pi / 180). Every rotation of the system
// uses this one factor, so a quarter turn is 1.57075 radians.
constexpr double DEG_TO_RAD = 0.01745277777777778;

// (x/len, y/len, z/len). A zero vector stays the zero vector: dividing by a zero length would
// give NaN, and degenerate scenes (a plane with a zero normal, a light on a surface) reach here.
VECTOR Normalize(VECTOR v);
VECTOR VecScale(VECTOR v, double s);
VECTOR VecMul(VECTOR a, VECTOR b);  // componentwise
VECTOR VecAdd(VECTOR a, VECTOR b);
VECTOR VecSub(VECTOR a, VECTOR b);  // a - b

// The angle, 0 to pi, whose cosine is c. The dot product of two unit vectors can round a hair
// beyond 1 or -1 when they are parallel or opposed (for (1, 1, 1) normalised with itself it is
// 1.0000000000000002); such a cosine counts as 1 or -1, where acos alone would give NaN and
// every comparison with the angle would fail. Cosines within -1..1 go to acos unchanged.
double AngleOfCosine(double c);

// v turned about X by ax, then about Y by ay, then about Z by az (degrees).
VECTOR Rotate(VECTOR v, double ax, double ay, double az);

// The cosines and sines of three rotation angles, for turning many vectors by the same
// angles: Rotate(v, RotationOf(ax, ay, az)) is Rotate(v, ax, ay, az), bit for bit, without
// evaluating cos and sin again.
struct ROTATION {
    double cx, sx;
    double cy, sy;
    double cz, sz;
};
ROTATION RotationOf(double ax, double ay, double az);
VECTOR Rotate(VECTOR v, const ROTATION& r);
// out[i] = Rotate(in[i], r) for i below n, in one call (out may be in).
void RotateAll(const VECTOR* in, VECTOR* out, std::size_t n, const ROTATION& r);

// Keeps the part of the segment p1-p2 in front of the plane z = 0 (z > 0). Returns 0 when
// nothing is left (both points unchanged), 1 when there is something to draw; after a clip p1
// holds the visible endpoint and p2 the point on the plane.
int ClipSegmentZ(VECTOR* p1, VECTOR* p2);

// The primary ray through the pixel at offsets (x, y) from the picture centre (x to the right,
// y up) of a picture W pixels wide, from the scene's camera. The first form uses the scene's
// aspect ratio, the second the given one.
RAY CameraRay(int x, int y, int W, const SCENE* scene);
RAY CameraRay(int x, int y, int W, const SCENE* scene, double aspect);
// The ray through any point of the picture plane at offsets (x, y), whole or not (a sample
// inside a pixel); for whole offsets it is CameraRay's ray.
RAY CameraRayThrough(double x, double y, int W, const SCENE* scene, double aspect);

// The scene's camera for a picture W pixels wide at the given aspect, its rotation worked out
// once for all the picture's rays: CameraRayThrough(x, y, CameraOf(scene, W, aspect)) is
// CameraRayThrough(x, y, W, scene, aspect) to the last bit.
struct PictureCamera {
    VECTOR pos;
    ROTATION rotation;
    int W;
    double aspect;
};
PictureCamera CameraOf(const SCENE* scene, int W, double aspect);
RAY CameraRayThrough(double x, double y, const PictureCamera& camera);
