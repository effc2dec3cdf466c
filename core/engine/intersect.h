#pragma once

// Ray intersection with the four primitives and the point-inside tests used by boolean
// operands. An intersection leaves its roots in the object's scratch fields t_near and t_far
// and returns 1, or returns 0 for a miss and leaves them as they were. Roots are not filtered
// by distance; that is the caller's business.

#include "core/engine/vector.h"
#include "core/scene/records.h"

int Intersect(RAY ray, ED_OBJ* object);  // 0 for every type code other than 1..4
int IntersectSphere(RAY ray, ED_OBJ* object);
int IntersectPlane(RAY ray, ED_OBJ* object);
int IntersectTube(RAY ray, ED_OBJ* object);
int IntersectQuadric(RAY ray, ED_OBJ* object);

// 1 when the point lies inside the operand, else 0.
int IsInside(VECTOR point, const ED_OBJ* object);
int InsideSphere(VECTOR point, const ED_OBJ* object);
int InsidePlane(VECTOR point, const ED_OBJ* object);
int InsideTube(VECTOR point, const ED_OBJ* object);
int InsideQuadric(VECTOR point, const ED_OBJ* object);
