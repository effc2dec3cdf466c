#pragma once

// Ray intersection with the primitives and the point-inside tests used by boolean operands,
// through the primitive table (primitive.h). An intersection gives its roots to the caller and
// returns 1, or returns 0 for a miss and leaves them as they were; the object is only read. A
// plane has one root: its far root is the record's own t_far, the value the record holds.
// Roots are not filtered by distance; that is the caller's business.

#include "core/engine/primitive.h"
#include "core/engine/primitive_plane.h"
#include "core/engine/primitive_sphere.h"
#include "core/engine/vector.h"
#include "core/scene/records.h"

// 0 for every type code other than 1..4.
inline int Intersect(RAY ray, const ED_OBJ* object, ROOTS* roots) {
    const PRIMITIVE* primitive = PrimitiveOf(object->type);
    // A light or a foreign code in an object list is never hit.
    return primitive != nullptr ? primitive->roots(ray, object, roots) : 0;
}

// 1 when the point lies inside the operand, else 0.
// Intersect, with whether the far root counts (false for a miss of a code that names no
// primitive). The searches call this for every object of every ray: spheres and planes, the
// most common objects, have theirs inline, the others go through the table.
inline int RootsOf(const RAY& ray, const ED_OBJ* object, ROOTS* roots, bool* hasFarRoot) {
    switch (TypeCode(object->type)) {
        case TYPE_SPHERE:
            *hasFarRoot = SPHERE_PRIMITIVE.hasFarRoot;
            return IntersectSphere(ray, object, roots);
        case TYPE_PLANE:
            *hasFarRoot = PLANE_PRIMITIVE.hasFarRoot;
            return IntersectPlane(ray, object, roots);
        default: {
            const PRIMITIVE* primitive = PrimitiveOf(object->type);
            *hasFarRoot = primitive != nullptr && primitive->hasFarRoot;
            return primitive != nullptr ? primitive->roots(ray, object, roots) : 0;
        }
    }
}

inline int IsInside(VECTOR point, const ED_OBJ* object) {
    const PRIMITIVE* primitive = PrimitiveOf(object->type);
    // Other codes keep the plain answer: everything is inside.
    return primitive != nullptr ? primitive->inside(point, object) : 1;
}
