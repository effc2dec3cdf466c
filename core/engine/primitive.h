#pragma once

// What the engine knows of each primitive, in one table: its roots along a ray, its inside,
// its surface normal, its box for the spatial index and whether t_far is a root of its own.
// The nearest-hit search, the inside test of boolean operands, the surface normal and the index
// with its boxes all take a primitive from here; each primitive keeps all of it in a file of
// its own, primitive_<name>.h.

#include <cmath>
#include <cstdint>

#include "core/engine/vector.h"
#include "core/scene/records.h"

// The two roots of one test, in the order the formulas give them (t_near first).
struct ROOTS {
    double tNear;
    double tFar;
};

// A box of the index: low x, y, z, then high x, y, z.
struct BOX {
    double b[6];
};

// The geometry of a boxed primitive that its roots are computed from, as the index keeps it
// beside its boxes: the record's position and two numbers of the primitive's own choosing.
struct SHAPE {
    VECTOR pos;
    double s1;
    double s2;
};

struct PRIMITIVE {
    // The roots along the ray: 1, or 0 for a miss (the roots then untouched). A primitive
    // without a far root gives the record's t_far as its far root.
    int (*roots)(RAY ray, const ED_OBJ* object, ROOTS* roots);
    // 1 when the point lies inside the object, else 0.
    int (*inside)(VECTOR point, const ED_OBJ* object);
    // The surface normal, not normalised, at the point v from the object's position; false
    // when the object has none.
    bool (*normal)(const ED_OBJ* object, VECTOR v, VECTOR* n);
    // The box that holds every root an indexed ray can have (object_bounds.h), with the shape
    // the index computes the roots from; false when the object gets no box. Null for a
    // primitive that is never boxed: the index then tests the record for every ray.
    bool (*bounds)(const ED_OBJ* object, BOX* box, SHAPE* shape);
    // The roots from the shape, bit for bit those of roots() on the record.
    bool (*shapeRoots)(const RAY& ray, const SHAPE& shape, double* tNear, double* tFar);
    // Whether the second root is a root of the surface (taken by the search); otherwise the
    // primitive has a single root.
    bool hasFarRoot;
};

// The primitive of each type code below PRIMITIVE_CODES, null for the codes that name none.
constexpr unsigned PRIMITIVE_CODES = 6;
extern const PRIMITIVE* const PRIMITIVE_TABLE[PRIMITIVE_CODES];

// The primitive of the type word's code (flags masked off); null for lights and every code
// other than 1..4, which are never hit, have no normal and get no box.
inline const PRIMITIVE* PrimitiveOf(std::uint16_t type) {
    const unsigned code = TypeCode(type);
    return code < PRIMITIVE_CODES ? PRIMITIVE_TABLE[code] : nullptr;
}

// The roots of A t^2 + B t + C = 0 as the tube and the quadric give them. When A is 0 the
// equation is linear: a single root -C/B, given as both roots, or a miss when B is 0 too.
inline bool QuadraticRoots(double a, double b, double c, double* tNear, double* tFar) {
    if (a == 0.0) {
        if (b == 0.0) {
            return false;
        }
        *tNear = -c / b;
        *tFar = *tNear;
        return true;
    }
    double disc = b * b - 4 * a * c;
    if (disc < 0) {
        return false;
    }
    double s = std::sqrt(disc);
    *tNear = -(s + b) / (2 * a);
    *tFar = (s - b) / (2 * a);
    return true;
}
