#pragma once

// The engine's geometric vocabulary: vectors (points, directions and colours), rays, the one
// rotation routine every part of the system turns things with, the clip of a segment against the
// eye plane z = 0, and the primary ray through a pixel. All are pure value operations.
//
// The small ones are inline, for the hot loops of the trace; every target of the project is
// compiled with the same floating-point settings (no contraction into fused multiply-adds, no
// fast math), so every caller in every program gets the same arithmetic.

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "core/scene/records.h"

// A ray: origin o and direction d. Directions built by the engine are unit length.
struct RAY {
    VECTOR o;
    VECTOR d;
};

// Degrees to radians with the factor 3.1415 / 180 (not pi / 180). Every rotation of the system
// uses this one factor, so a quarter turn is 1.57075 radians.
constexpr double DEG_TO_RAD = 0.01745277777777778;

// x / d. When d is a power of two whose reciprocal is a normal double, x times that reciprocal
// instead: the product and the quotient are the correctly rounded values of one real number, so
// they have the same bits for every x (signed zeros, infinities, NaNs and subnormal results
// included), and a multiplication costs a fraction of a division.
inline double DivideBy(double x, double d) {
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(d);
    const std::uint64_t exponent = (bits >> 52) & 0x7FF;
    constexpr std::uint64_t FRACTION = (std::uint64_t{1} << 52) - 1;
    constexpr std::uint64_t SIGN = std::uint64_t{1} << 63;
    // d = +-2^(exponent - 1023) and 1 / d = +-2^(1023 - exponent), whose biased exponent
    // 2046 - exponent must lie in 1 .. 2046.
    if ((bits & FRACTION) == 0 && exponent >= 1 && exponent <= 2045) {
        return x * std::bit_cast<double>((bits & SIGN) | ((2046 - exponent) << 52));
    }
    return x / d;
}

// (x/len, y/len, z/len), with len = sqrt(x*x + y*y + z*z) handed back in *length (infinite
// when the square overflows, 0 when it underflows to 0). A zero vector stays the zero vector:
// dividing by a zero length would give NaN, and degenerate scenes (a plane with a zero normal,
// a light on a surface) reach here.
inline VECTOR Normalize(VECTOR v, double* length) {
    double sq = v.x * v.x + v.y * v.y + v.z * v.z;
    double len = std::sqrt(sq);
    *length = len;
    // Whenever the squared length is an ordinary finite number the plain formula is exact
    // enough, and every such vector keeps the bits it has always had.
    if (!(sq < DBL_MIN) && !(sq > DBL_MAX)) {
        return VECTOR{v.x / len, v.y / len, v.z / len};
    }
    // The square overflowed or underflowed: divide by the largest component first, so any
    // finite vector keeps its direction. Infinite and NaN components keep the plain result.
    double m = std::fmax(std::fabs(v.x), std::fmax(std::fabs(v.y), std::fabs(v.z)));
    // A zero vector has no direction; it stays zero instead of becoming NaN.
    if (m == 0.0) {
        return VECTOR{0.0, 0.0, 0.0};
    }
    if (!std::isfinite(m)) {
        return VECTOR{v.x / len, v.y / len, v.z / len};
    }
    VECTOR u{v.x / m, v.y / m, v.z / m};
    double ulen = std::sqrt(u.x * u.x + u.y * u.y + u.z * u.z);
    return VECTOR{u.x / ulen, u.y / ulen, u.z / ulen};
}

inline VECTOR Normalize(VECTOR v) {
    double length;
    return Normalize(v, &length);
}

inline VECTOR VecScale(VECTOR v, double s) { return VECTOR{v.x * s, v.y * s, v.z * s}; }
// Componentwise.
inline VECTOR VecMul(VECTOR a, VECTOR b) { return VECTOR{a.x * b.x, a.y * b.y, a.z * b.z}; }
inline VECTOR VecAdd(VECTOR a, VECTOR b) { return VECTOR{a.x + b.x, a.y + b.y, a.z + b.z}; }
// a - b.
inline VECTOR VecSub(VECTOR a, VECTOR b) { return VECTOR{a.x - b.x, a.y - b.y, a.z - b.z}; }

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
inline VECTOR Rotate(VECTOR v, const ROTATION& r) {
    // About X.
    double y1 = v.y * r.cx - v.z * r.sx;
    double z1 = v.z * r.cx + v.y * r.sx;
    // About Y.
    double x2 = v.x * r.cy + z1 * r.sy;
    double z2 = z1 * r.cy - v.x * r.sy;
    // About Z.
    double x3 = x2 * r.cz - y1 * r.sz;
    double y3 = x2 * r.sz + y1 * r.cz;
    return VECTOR{x3, y3, z2};
}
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
