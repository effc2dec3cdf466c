#include "core/engine/intersect.h"

#include <cmath>

namespace {

// The roots of A t^2 + B t + C = 0 as the tube and the quadric store them. When A is 0 the
// equation is linear: a single root -C/B, stored as both roots, or a miss when B is 0 too.
int StoreQuadraticRoots(double a, double b, double c, ED_OBJ* object) {
    if (a == 0.0) {
        if (b == 0.0) {
            return 0;
        }
        object->t_near = -c / b;
        object->t_far = object->t_near;
        return 1;
    }
    double disc = b * b - 4 * a * c;
    if (disc < 0) {
        return 0;
    }
    double s = std::sqrt(disc);
    object->t_near = -(s + b) / (2 * a);
    object->t_far = (s - b) / (2 * a);
    return 1;
}

}  // namespace

int IntersectSphere(RAY ray, ED_OBJ* object) {
    double r = object->size.x;
    // L = P - O.
    VECTOR l = VecSub(object->pos, ray.o);
    // Half-b form; relies on a unit direction.
    double b = -2 * (ray.d.x * l.x + ray.d.y * l.y + ray.d.z * l.z);
    double c = (l.x * l.x + l.y * l.y + l.z * l.z) - r * r;
    double disc = 0.25 * (b * b) - c;
    if (disc < 0) {
        return 0;
    }
    double s = std::sqrt(disc);
    object->t_near = -0.5 * b - s;
    object->t_far = -0.5 * b + s;
    return 1;
}

int IntersectPlane(RAY ray, ED_OBJ* object) {
    VECTOR n = object->size;
    double den = ray.d.x * n.x + ray.d.y * n.y + ray.d.z * n.z;
    // Parallel to the plane.
    if (den == 0.0) {
        return 0;
    }
    double pn = object->pos.x * n.x + object->pos.y * n.y + object->pos.z * n.z;
    double on = ray.o.x * n.x + ray.o.y * n.y + ray.o.z * n.z;
    // The only root, whatever its sign; t_far stays as it was.
    object->t_near = (pn - on) / den;
    return 1;
}

int IntersectTube(RAY ray, ED_OBJ* object) {
    double ry = object->size.y;
    double rz = object->size.z;
    // A tube with a zero semi-axis has no inside and no surface to meet.
    if (ry == 0.0 || rz == 0.0) {
        return 0;
    }
    double ky = 1 / (ry * ry);
    double kz = 1 / (rz * rz);
    VECTOR l = VecSub(object->pos, ray.o);
    // The axis runs along X: the X components take no part.
    double a = ky * (ray.d.y * ray.d.y) + kz * (ray.d.z * ray.d.z);
    double b = -2 * (ky * ray.d.y * l.y + kz * ray.d.z * l.z);
    double c = ky * (l.y * l.y) + kz * (l.z * l.z) - 1;
    return StoreQuadraticRoots(a, b, c, object);
}

int IntersectQuadric(RAY ray, ED_OBJ* object) {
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
    return StoreQuadraticRoots(a, b, c, object);
}

int Intersect(RAY ray, ED_OBJ* object) {
    switch (TypeCode(object->type)) {
        case TYPE_SPHERE:
            return IntersectSphere(ray, object);
        case TYPE_PLANE:
            return IntersectPlane(ray, object);
        case TYPE_QUADRIC:
            return IntersectQuadric(ray, object);
        case TYPE_TUBE:
            return IntersectTube(ray, object);
        default:
            // A light or a foreign code in an object list is never hit.
            return 0;
    }
}
