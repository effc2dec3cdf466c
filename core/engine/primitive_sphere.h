#pragma once

// The sphere: centre pos, radius size.x. Its roots, inside, normal and box.

#include <cmath>

#include "core/engine/object_bounds.h"
#include "core/engine/primitive.h"

// A sphere around centre; tNear is the smaller root. The index computes the same roots from
// its copy of the centre and radius, inline, so the two give the same bits.
inline bool SphereRoots(const RAY& ray, VECTOR centre, double radius, double* tNear, double* tFar) {
    // L = P - O.
    VECTOR l{centre.x - ray.o.x, centre.y - ray.o.y, centre.z - ray.o.z};
    // Half-b form; relies on a unit direction.
    double b = -2 * (ray.d.x * l.x + ray.d.y * l.y + ray.d.z * l.z);
    double c = (l.x * l.x + l.y * l.y + l.z * l.z) - radius * radius;
    double disc = 0.25 * (b * b) - c;
    if (disc < 0) {
        return false;
    }
    double s = std::sqrt(disc);
    *tNear = -0.5 * b - s;
    *tFar = -0.5 * b + s;
    return true;
}

// The shape is the centre and the radius (s1).
inline bool SphereShapeRoots(const RAY& ray, const SHAPE& shape, double* tNear, double* tFar) {
    return SphereRoots(ray, shape.pos, shape.s1, tNear, tFar);
}

inline int IntersectSphere(RAY ray, const ED_OBJ* object, ROOTS* roots) {
    double tNear, tFar;
    if (!SphereRoots(ray, object->pos, object->size.x, &tNear, &tFar)) {
        return 0;
    }
    *roots = ROOTS{tNear, tFar};
    return 1;
}

inline int InsideSphere(VECTOR point, const ED_OBJ* object) {
    VECTOR v = VecSub(point, object->pos);
    double dist = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    // A point on the surface is outside.
    return dist < object->size.x ? 1 : 0;
}

inline bool SphereNormal(const ED_OBJ*, VECTOR v, VECTOR* n) {
    *n = v;
    return true;
}

// The cube around the centre that holds every root (object_bounds.h).
inline bool SphereBounds(const ED_OBJ* object, BOX* box, SHAPE* shape) {
    using namespace bounds;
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
    *shape = SHAPE{object->pos, object->size.x, 0};
    return true;
}

inline constexpr PRIMITIVE SPHERE_PRIMITIVE{IntersectSphere, InsideSphere,     SphereNormal,
                                            SphereBounds,    SphereShapeRoots, true};
