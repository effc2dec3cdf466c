#pragma once

// The boxes of the spatial index: for each boxed primitive (spheres and tubes) a box that every
// root the intersection can compute for an indexed ray lies well inside, whatever the rounding.
// Each primitive works out its own box (primitive_*.h); here are the rays the index serves, the
// rounding the boxes share, and why they hold every root.
//
// Only roots t with MIN_DIST < t < MAX_DIST can take part in a search. For such a computed
// root of a sphere (centre P, radius r) take the exact point X = O + t D of the ray. Every step
// of SphereRoots rounds relative to the numbers it works on, and these are |L| = |P - O|, |r|
// and |D| (within UNIT_TOLERANCE of 1): the error of the squared distance |X - P|^2 against r^2
// is at most a few dozen units of rounding times (|L| + |r|)^2, plus a few times the length
// error of D times the same. Near a grazing ray the root itself can move by the square root of
// that, but the point moves along the surface: with F the error bound,
//
//     |X - P| <= sqrt(r^2 + F) = |r| + F / (sqrt(r^2 + F) + |r|).
//
// As X lies within about |r| of P and t is below MAX_DIST, |L| <= MAX_DIST + |r| (give or take
// a millionth), so F <= K (MAX_DIST + 2|r|)^2 with K = 1e-12, several times the sum of the
// terms. The box is the cube of that half-width around P, widened by a further SLACK: a ray
// that reaches X is then inside the box for a stretch of SLACK before X, so the rounded entry
// distance the index computes is still below t, and its exit above (their rounding is relative
// to distances below MAX_DIST, a few 1e-12 at most). The low corner is rounded down and the
// high corner up, so coordinates of any size (1e300 too) keep the box around the object.
//
// A tube (axis through P along X, semi-axes ry and rz) is the same in the coordinates scaled
// by 1/ry and 1/rz, where it is the unit circle: TubeRoots rounds relative to the scaled
// |L| + 1, which for roots below MAX_DIST is at most MAX_DIST / min(|ry|, |rz|) + 2. The point
// lies within 1 + G of the axis in scaled units, so within |ry| (1 + G) and |rz| (1 + G) in Y
// and Z; along X the tube has no end.
//
// Everything that falls outside these assumptions gets no box and is tested for every ray.

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>

#include "core/engine/nearest_hit.h"
#include "core/engine/primitive.h"
#include "core/scene/records.h"

// Rays the index serves have a finite origin and a finite direction whose squared length is
// within UNIT_TOLERANCE of 1 (every direction the engine builds is within a few units of the
// last place of 1e-16); all others take the plain search.
constexpr double UNIT_TOLERANCE = 0x1.0p-44;

inline bool IndexServes(RAY ray) {
    const bool finite = std::isfinite(ray.o.x) && std::isfinite(ray.o.y) &&
                        std::isfinite(ray.o.z) && std::isfinite(ray.d.x) &&
                        std::isfinite(ray.d.y) && std::isfinite(ray.d.z);
    const double sq = ray.d.x * ray.d.x + ray.d.y * ray.d.y + ray.d.z * ray.d.z;
    return finite && std::fabs(sq - 1) <= UNIT_TOLERANCE;
}

// The box of the object, through its primitive, or false when it has none (planes, quadrics,
// other codes, and spheres and tubes whose numbers are not finite or whose squares overflow):
// such objects are tested for every ray.
bool ObjectBox(const ED_OBJ* object, BOX* box);

namespace bounds {

// The square root of K.
constexpr double ROOT_K = 1e-6;
// Room beyond the error bound, so that the rounded entry into a box comes before the root.
constexpr double SLACK = 1e-6;
// Radii and semi-axes beyond these bounds are left without a box: their squares and the error
// bounds stay finite and normal inside them.
constexpr double LARGEST_SIZE = 1e150;
constexpr double SMALLEST_SEMI_AXIS = 1e-150;

inline bool Finite(VECTOR v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// sqrt(a^2 + f) - a for a >= 0 and f > 0, without cancellation.
inline double Growth(double a, double f) { return f / (std::sqrt(a * a + f) + a); }

// The neighbouring doubles below and above x (as nextafter gives them), from the bits: a
// finite double's neighbour away from zero has the next larger bit pattern.
inline double Down(double x) {
    if (x == 0) {
        return -DBL_TRUE_MIN;
    }
    if (x == -HUGE_VAL) {
        return x;
    }
    const auto bits = std::bit_cast<std::uint64_t>(x);
    return std::bit_cast<double>(x > 0 ? bits - 1 : bits + 1);
}

inline double Up(double x) { return -Down(-x); }

// [centre - extent, centre + extent] on one axis, rounded outward.
inline void Span(double centre, double extent, double* lo, double* hi) {
    *lo = Down(centre - extent);
    *hi = Up(centre + extent);
}

}  // namespace bounds
