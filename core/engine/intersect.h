#pragma once

// Ray intersection with the four primitives and the point-inside tests used by boolean
// operands. An intersection gives its roots to the caller and returns 1, or returns 0 for a
// miss and leaves them as they were; the object is only read. A plane has one root: its far
// root is the record's own t_far, the value the record holds. Roots are not filtered by
// distance; that is the caller's business.

#include "core/engine/vector.h"
#include "core/scene/records.h"

// The two roots of one test, in the order the formulas give them (t_near first).
struct ROOTS {
    double tNear;
    double tFar;
};

int Intersect(RAY ray, const ED_OBJ* object, ROOTS* roots);  // 0 for type codes other than 1..4
int IntersectSphere(RAY ray, const ED_OBJ* object, ROOTS* roots);
int IntersectPlane(RAY ray, const ED_OBJ* object, ROOTS* roots);
int IntersectTube(RAY ray, const ED_OBJ* object, ROOTS* roots);
int IntersectQuadric(RAY ray, const ED_OBJ* object, ROOTS* roots);

// 1 when the point lies inside the operand, else 0.
int IsInside(VECTOR point, const ED_OBJ* object);
int InsideSphere(VECTOR point, const ED_OBJ* object);
int InsidePlane(VECTOR point, const ED_OBJ* object);
int InsideTube(VECTOR point, const ED_OBJ* object);
int InsideQuadric(VECTOR point, const ED_OBJ* object);
