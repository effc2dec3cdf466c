#include <cmath>

#include "core/engine/intersect.h"

int InsideSphere(VECTOR point, const ED_OBJ* object) {
    VECTOR v = VecSub(point, object->pos);
    double dist = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    // A point on the surface is outside.
    return dist < object->size.x ? 1 : 0;
}

int InsidePlane(VECTOR point, const ED_OBJ* object) {
    VECTOR v = Normalize(VecSub(point, object->pos));
    VECTOR n = Normalize(object->size);
    // Inside is behind the plane, opposite the normal, by a hair more than a right angle; a
    // point on the plane is outside.
    return std::fabs(AngleOfCosine(v.x * n.x + v.y * n.y + v.z * n.z)) > 1.57079635 ? 1 : 0;
}

// Tubes and quadrics are inside where their surface function is negative, so that they can
// cut or clip another object like spheres and planes do.
int InsideTube(VECTOR point, const ED_OBJ* object) {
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

int InsideQuadric(VECTOR point, const ED_OBJ* object) {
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

int IsInside(VECTOR point, const ED_OBJ* object) {
    switch (TypeCode(object->type)) {
        case TYPE_SPHERE:
            return InsideSphere(point, object);
        case TYPE_PLANE:
            return InsidePlane(point, object);
        case TYPE_QUADRIC:
            return InsideQuadric(point, object);
        case TYPE_TUBE:
            return InsideTube(point, object);
        default:
            // Other codes keep the plain answer: everything is inside.
            return 1;
    }
}
