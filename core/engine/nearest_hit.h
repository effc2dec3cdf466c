#pragma once

// The first surface a ray meets in a list of objects, with the boolean operands of each
// object applied. The search only reads the objects: the roots of each test stay with the
// search, and the hit carries the far root of the test that found it.

#include "core/engine/primitive.h"
#include "core/engine/vector.h"
#include "core/scene/records.h"

// Distance limits of a hit: roots must lie strictly between MIN_DIST and MAX_DIST.
constexpr double MAX_DIST = 15000.0;
constexpr double MIN_DIST = 0.01;

// A miss has object null and distance MAX_DIST; its point is then meaningless. farRoot is the
// far root (t_far) of the hit object's test along the ray that found the hit: equal to the
// distance when the ray met the surface from inside. A plane's is the t_far its record holds.
struct HIT {
    const ED_OBJ* object;
    double distance;
    VECTOR point;
    double farRoot;
};

// Tests every object of the list starting at head (following next).
HIT NearestHit(RAY ray, const ED_OBJ* head);

// Whether any object of the list at head has a root r with MIN_DIST < r < MAX_DIST and not
// limit < r, its operands not looked at: for a list of objects without operands, whether
// NearestHit(ray, head) finds a hit not beyond limit. Stops at the first such root.
bool AnyHitWithin(RAY ray, double limit, const ED_OBJ* head);

// Whether the object itself has such a root.
bool HitWithin(RAY ray, double limit, const ED_OBJ* object);

// Whether the roots of one test hold such a root (tFar only for an object with a far root).
inline bool RootWithin(const ROOTS& roots, bool hasFarRoot, double limit) {
    const auto within = [limit](double t) { return t > MIN_DIST && t < MAX_DIST && !(limit < t); };
    return within(roots.tNear) || (hasFarRoot && within(roots.tFar));
}

// The search's running state: the best hit so far and the running minimum tmin, one for the
// whole list. It starts as a miss at MAX_DIST.
struct NearestSearch {
    HIT best{nullptr, MAX_DIST, VECTOR{0.0, 0.0, 0.0}, 0.0};
    double tmin = MAX_DIST;
};

// One object's turn in the search: intersects it, takes its nearest root between MIN_DIST and
// tmin, and applies its operands. Objects that come to the search in list order give the
// answer of NearestHit.
void VisitObject(RAY ray, const ED_OBJ* object, NearestSearch* search);

// Lowers *tmin to the nearest of the roots between MIN_DIST and *tmin (tFar only for an object
// with a far root); true when it did. All comparisons are strict.
inline bool TakeRoots(double tNear, double tFar, bool hasFarRoot, double* tmin) {
    bool found = false;
    if (tNear > MIN_DIST && tNear < *tmin) {
        *tmin = tNear;
        found = true;
    }
    if (hasFarRoot && tFar > MIN_DIST && tFar < *tmin) {
        *tmin = tFar;
        found = true;
    }
    return found;
}

// Spheres, tubes and quadrics have a far root; planes only one (primitive.h).
inline bool HasFarRoot(const ED_OBJ* object) {
    const PRIMITIVE* primitive = PrimitiveOf(object->type);
    return primitive != nullptr && primitive->hasFarRoot;
}
