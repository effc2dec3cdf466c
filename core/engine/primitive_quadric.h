#pragma once

// The quadric: the second-degree surface of its QUADRIC block (a to k) around pos, with the
// signs of the linear terms as each formula below gives them. No block: no surface. No box: a
// quadric may be unbounded.

#include "core/engine/primitive.h"

inline int IntersectQuadric(RAY ray, const ED_OBJ* object, ROOTS* roots) {
    const QUADRIC* q = object->quadric;
    if (q == nullptr) {
        return 0;
    }
    VECTOR d = ray.d;
    VECTOR l = VecSub(object->pos, ray.o);
    // A = D'MD.
    double a = q->a * (d.x * d.x) + q->b * (d.y * d.y) + q->c * (d.z * d.z) +
               2 * (q->d * d.x * d.y + q->e * d.y * d.z + q->f * d.x * d.z);
    // B = -2 (D'ML + G.D).
    double b = -2 * (q->a * d.x * l.x + q->b * d.y * l.y + q->c * d.z * l.z +
                     q->d * (d.x * l.y + d.y * l.x) + q->e * (d.y * l.z + d.z * l.y) +
                     q->f * (d.x * l.z + d.z * l.x) + q->g * d.x + q->h * d.y + q->j * d.z);
    // C = L'ML + 2 G.L + k: the surface function at the ray origin.
    double c = q->a * (l.x * l.x) + q->b * (l.y * l.y) + q->c * (l.z * l.z) +
               2 * (q->d * l.x * l.y + q->e * l.y * l.z + q->f * l.x * l.z) +
               2 * (q->g * l.x + q->h * l.y + q->j * l.z) + q->k;
    double tNear, tFar;
    if (!QuadraticRoots(a, b, c, &tNear, &tFar)) {
        return 0;
    }
    *roots = ROOTS{tNear, tFar};
    return 1;
}

// Inside where the surface function is negative, so that a quadric can cut or clip another
// object like spheres and planes do.
inline int InsideQuadric(VECTOR point, const ED_OBJ* object) {
    const QUADRIC* q = object->quadric;
    if (q == nullptr) {
        return 0;
    }
    VECTOR v = VecSub(point, object->pos);
    double f = q->a * (v.x * v.x) + q->b * (v.y * v.y) + q->c * (v.z * v.z) + 2 * q->d * v.x * v.y +
               2 * q->e * v.y * v.z + 2 * q->f * v.x * v.z - 2 * q->g * v.x - 2 * q->h * v.y -
               2 * q->j * v.z + q->k;
    return f < 0 ? 1 : 0;
}

inline bool QuadricNormal(const ED_OBJ* object, VECTOR v, VECTOR* n) {
    const QUADRIC* q = object->quadric;
    if (q == nullptr) {
        return false;
    }
    // 2 M V + 4 G: the linear terms enter with +4.
    *n = VECTOR{2 * (q->a * v.x + q->d * v.y + q->f * v.z + 2 * q->g),
                2 * (q->b * v.y + q->d * v.x + q->e * v.z + 2 * q->h),
                2 * (q->c * v.z + q->e * v.y + q->f * v.x + 2 * q->j)};
    return true;
}

inline constexpr PRIMITIVE QUADRIC_PRIMITIVE{IntersectQuadric, InsideQuadric, QuadricNormal,
                                             nullptr,          nullptr,       true};
