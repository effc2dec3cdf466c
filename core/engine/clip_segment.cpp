#include <cmath>

#include "core/engine/vector.h"

int ClipSegmentZ(VECTOR* p1, VECTOR* p2) {
    // A point with z = 0 counts as behind the eye plane.
    if (p1->z <= 0 && p2->z <= 0) {
        return 0;
    }
    if (p1->z > 0 && p2->z > 0) {
        return 1;
    }
    // B is the endpoint in front (z > 0), A the one behind; their z values differ in sign, so
    // D.z is never zero.
    VECTOR a = *p1;
    VECTOR b = *p2;
    if (b.z < a.z) {
        VECTOR swap = a;
        a = b;
        b = swap;
    }
    VECTOR d = VecSub(a, b);
    double t = std::fabs(b.z / d.z);
    *p1 = b;
    *p2 = VECTOR{b.x + t * d.x, b.y + t * d.y, 0.0};
    return 1;
}
