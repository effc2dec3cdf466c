#include "core/engine/intersect.h"

#include <cmath>

#include "core/engine/primitive_roots.h"

namespace {

// Gives the roots to the caller when there are any.
int Store(bool found, double tNear, double tFar, ROOTS* roots) {
    if (!found) {
        return 0;
    }
    *roots = ROOTS{tNear, tFar};
    return 1;
}

}  // namespace

int IntersectSphere(RAY ray, const ED_OBJ* object, ROOTS* roots) {
    double tNear, tFar;
    bool found = SphereRoots(ray, object->pos, object->size.x, &tNear, &tFar);
    return Store(found, tNear, tFar, roots);
}

int IntersectPlane(RAY ray, const ED_OBJ* object, ROOTS* roots) {
    // The only root; the far root is the record's t_far as it holds it.
    double t = 0;
    bool found = PlaneRoot(ray, object->pos, object->size, &t);
    return Store(found, t, object->t_far, roots);
}

int IntersectTube(RAY ray, const ED_OBJ* object, ROOTS* roots) {
    double tNear, tFar;
    bool found = TubeRoots(ray, object->pos, object->size.y, object->size.z, &tNear, &tFar);
    return Store(found, tNear, tFar, roots);
}

int IntersectQuadric(RAY ray, const ED_OBJ* object, ROOTS* roots) {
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
    bool found = QuadraticRoots(a, b, c, &tNear, &tFar);
    return Store(found, tNear, tFar, roots);
}

int Intersect(RAY ray, const ED_OBJ* object, ROOTS* roots) {
    switch (TypeCode(object->type)) {
        case TYPE_SPHERE:
            return IntersectSphere(ray, object, roots);
        case TYPE_PLANE:
            return IntersectPlane(ray, object, roots);
        case TYPE_QUADRIC:
            return IntersectQuadric(ray, object, roots);
        case TYPE_TUBE:
            return IntersectTube(ray, object, roots);
        default:
            // A light or a foreign code in an object list is never hit.
            return 0;
    }
}
