// Why the boxes hold every root.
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

#include "core/engine/object_bounds.h"

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>

namespace {

// The square root of K.
constexpr double ROOT_K = 1e-6;
// Room beyond the error bound, so that the rounded entry into a box comes before the root.
constexpr double SLACK = 1e-6;
// Radii and semi-axes beyond these bounds are left without a box: their squares and the error
// bounds stay finite and normal inside them.
constexpr double LARGEST_SIZE = 1e150;
constexpr double SMALLEST_SEMI_AXIS = 1e-150;

bool Finite(VECTOR v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// sqrt(a^2 + f) - a for a >= 0 and f > 0, without cancellation.
double Growth(double a, double f) { return f / (std::sqrt(a * a + f) + a); }

// The neighbouring doubles below and above x (as nextafter gives them), from the bits: a
// finite double's neighbour away from zero has the next larger bit pattern.
double Down(double x) {
    if (x == 0) {
        return -DBL_TRUE_MIN;
    }
    if (x == -HUGE_VAL) {
        return x;
    }
    const auto bits = std::bit_cast<std::uint64_t>(x);
    return std::bit_cast<double>(x > 0 ? bits - 1 : bits + 1);
}

double Up(double x) { return -Down(-x); }

// [centre - extent, centre + extent] on one axis, rounded outward.
void Span(double centre, double extent, double* lo, double* hi) {
    *lo = Down(centre - extent);
    *hi = Up(centre + extent);
}

bool SphereBox(const ED_OBJ* object, ObjectIndex::Box* box) {
    const double r = std::fabs(object->size.x);
    if (!Finite(object->pos) || !(r <= LARGEST_SIZE)) {
        return false;
    }
    const double lambda = (MAX_DIST + 2 * r) * 1.001;
    const double f = (ROOT_K * lambda) * (ROOT_K * lambda);
    const double extent = Up(Up(r + 1.01 * Growth(r, f)) + SLACK);
    Span(object->pos.x, extent, &box->b[0], &box->b[3]);
    Span(object->pos.y, extent, &box->b[1], &box->b[4]);
    Span(object->pos.z, extent, &box->b[2], &box->b[5]);
    return true;
}

bool TubeBox(const ED_OBJ* object, ObjectIndex::Box* box) {
    const double ry = std::fabs(object->size.y);
    const double rz = std::fabs(object->size.z);
    if (!Finite(object->pos) || !(ry >= SMALLEST_SEMI_AXIS && ry <= LARGEST_SIZE) ||
        !(rz >= SMALLEST_SEMI_AXIS && rz <= LARGEST_SIZE)) {
        return false;
    }
    const double lambda = (MAX_DIST / std::fmin(ry, rz) + 2) * 1.001;
    const double f = (ROOT_K * lambda) * (ROOT_K * lambda);
    // The scaled growth, and a little more for the rounding of 1 / ry^2 and 1 / rz^2.
    const double scale = 1 + 1.01 * Growth(1, f) + 1e-12;
    box->b[0] = -HUGE_VAL;
    box->b[3] = HUGE_VAL;
    Span(object->pos.y, Up(Up(ry * scale) + SLACK), &box->b[1], &box->b[4]);
    Span(object->pos.z, Up(Up(rz * scale) + SLACK), &box->b[2], &box->b[5]);
    return true;
}

}  // namespace

bool ObjectBox(const ED_OBJ* object, ObjectIndex::Box* box) {
    switch (TypeCode(object->type)) {
        case TYPE_SPHERE:
            return SphereBox(object, box);
        case TYPE_TUBE:
            return TubeBox(object, box);
        default:
            return false;
    }
}
