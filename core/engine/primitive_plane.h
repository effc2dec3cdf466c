#pragma once

// The plane: through pos, with the normal size (of any length). One root, no box; its far
// root is the t_far its record holds.

#include <cmath>

#include "core/engine/primitive.h"

// The root of a plane through point with the given normal (of any length) is num / den, with
// num = point . normal - origin . normal and den = direction . normal (0 when the ray runs
// parallel to the plane).
struct PlaneRootTerms {
    double num;
    double den;
};
inline PlaneRootTerms PlaneRootTermsOf(const RAY& ray, VECTOR point, VECTOR normal) {
    double den = ray.d.x * normal.x + ray.d.y * normal.y + ray.d.z * normal.z;
    double pn = point.x * normal.x + point.y * normal.y + point.z * normal.z;
    double on = ray.o.x * normal.x + ray.o.y * normal.y + ray.o.z * normal.z;
    return PlaneRootTerms{pn - on, den};
}

// The one root, whatever its sign; false when the ray runs parallel to the plane.
inline bool PlaneRoot(const RAY& ray, VECTOR point, VECTOR normal, double* t) {
    const PlaneRootTerms terms = PlaneRootTermsOf(ray, point, normal);
    if (terms.den == 0.0) {
        return false;
    }
    *t = terms.num / terms.den;
    return true;
}

// PlaneRoot for a search, which takes only roots beyond MIN_DIST > 0: false as well when the root
// cannot be above 0. The quotient num / den is above 0 only for a nonzero numerator of the
// denominator's sign, so a plane behind the ray's origin (or through it) costs no division; a
// root it does give is PlaneRoot's to the bit (NaN for infinite terms of one sign).
inline bool PlaneRootAhead(const RAY& ray, VECTOR point, VECTOR normal, double* t) {
    const PlaneRootTerms terms = PlaneRootTermsOf(ray, point, normal);
    const bool ahead = (terms.num > 0.0 && terms.den > 0.0) || (terms.num < 0.0 && terms.den < 0.0);
    if (!ahead) {
        return false;
    }
    *t = terms.num / terms.den;
    return true;
}

inline int IntersectPlane(RAY ray, const ED_OBJ* object, ROOTS* roots) {
    double t;
    if (!PlaneRoot(ray, object->pos, object->size, &t)) {
        return 0;
    }
    // The only root; the far root is the record's t_far as it holds it.
    *roots = ROOTS{t, object->t_far};
    return 1;
}

inline int InsidePlane(VECTOR point, const ED_OBJ* object) {
    VECTOR v = Normalize(VecSub(point, object->pos));
    VECTOR n = Normalize(object->size);
    // Inside is behind the plane, opposite the normal, by a hair more than a right angle; a
    // point on the plane is outside.
    return std::fabs(AngleOfCosine(v.x * n.x + v.y * n.y + v.z * n.z)) > 1.57079635 ? 1 : 0;
}

inline bool PlaneNormal(const ED_OBJ* object, VECTOR, VECTOR* n) {
    *n = object->size;
    return true;
}

inline constexpr PRIMITIVE PLANE_PRIMITIVE{IntersectPlane, InsidePlane, PlaneNormal,
                                           nullptr,        nullptr,     false};
