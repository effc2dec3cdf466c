#pragma once

// The tube: an elliptic cylinder whose axis runs through pos along X, with semi-axes size.y
// along Y and size.z along Z. Its roots, inside, normal and box.

#include <cmath>

#include "core/engine/object_bounds.h"
#include "core/engine/primitive.h"

// A tube whose axis runs through axisPoint along X, with semi-axes ry along Y and rz along Z.
inline bool TubeRoots(const RAY& ray, VECTOR axisPoint, double ry, double rz, double* tNear,
                      double* tFar) {
    // A tube with a zero semi-axis has no inside and no surface to meet.
    if (ry == 0.0 || rz == 0.0) {
        return false;
    }
    double ky = 1 / (ry * ry);
    double kz = 1 / (rz * rz);
    // L = P - O; the axis runs along X, so the X components take no part.
    double ly = axisPoint.y - ray.o.y;
    double lz = axisPoint.z - ray.o.z;
    double a = ky * (ray.d.y * ray.d.y) + kz * (ray.d.z * ray.d.z);
    double b = -2 * (ky * ray.d.y * ly + kz * ray.d.z * lz);
    double c = ky * (ly * ly) + kz * (lz * lz) - 1;
    return QuadraticRoots(a, b, c, tNear, tFar);
}

// The shape is the axis point and the semi-axes (s1 along Y, s2 along Z).
inline bool TubeShapeRoots(const RAY& ray, const SHAPE& shape, double* tNear, double* tFar) {
    return TubeRoots(ray, shape.pos, shape.s1, shape.s2, tNear, tFar);
}

inline int IntersectTube(RAY ray, const ED_OBJ* object, ROOTS* roots) {
    double tNear, tFar;
    if (!TubeRoots(ray, object->pos, object->size.y, object->size.z, &tNear, &tFar)) {
        return 0;
    }
    *roots = ROOTS{tNear, tFar};
    return 1;
}

// Inside where the surface function is negative, so that a tube can cut or clip another
// object like spheres and planes do.
inline int InsideTube(VECTOR point, const ED_OBJ* object) {
    double ry = object->size.y;
    double rz = object->size.z;
    // A tube with a zero semi-axis contains nothing.
    if (ry == 0.0 || rz == 0.0) {
        return 0;
    }
    VECTOR v = VecSub(point, object->pos);
    double f = (v.y * v.y) / (ry * ry) + (v.z * v.z) / (rz * rz) - 1;
    return f < 0 ? 1 : 0;
}

inline bool TubeNormal(const ED_OBJ* object, VECTOR v, VECTOR* n) {
    double ry = object->size.y;
    double rz = object->size.z;
    *n = VecMul(VecScale(v, 2.0), VECTOR{0, 1 / (ry * ry), 1 / (rz * rz)});
    return true;
}

// The box of the scaled unit circle in Y and Z, endless along X (object_bounds.h).
inline bool TubeBounds(const ED_OBJ* object, BOX* box, SHAPE* shape) {
    using namespace bounds;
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
    *shape = SHAPE{object->pos, object->size.y, object->size.z};
    return true;
}

inline constexpr PRIMITIVE TUBE_PRIMITIVE{IntersectTube, InsideTube,     TubeNormal,
                                          TubeBounds,    TubeShapeRoots, true};
