#include "core/engine/vector.h"

#include <cmath>

VECTOR Normalize(VECTOR v) {
    double len = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    // A zero vector has no direction; it stays zero instead of becoming NaN.
    if (len == 0.0) {
        return VECTOR{0.0, 0.0, 0.0};
    }
    return VECTOR{v.x / len, v.y / len, v.z / len};
}

VECTOR VecScale(VECTOR v, double s) { return VECTOR{v.x * s, v.y * s, v.z * s}; }

VECTOR VecMul(VECTOR a, VECTOR b) { return VECTOR{a.x * b.x, a.y * b.y, a.z * b.z}; }

VECTOR VecAdd(VECTOR a, VECTOR b) { return VECTOR{a.x + b.x, a.y + b.y, a.z + b.z}; }

VECTOR VecSub(VECTOR a, VECTOR b) { return VECTOR{a.x - b.x, a.y - b.y, a.z - b.z}; }

double AngleOfCosine(double c) {
    if (c > 1.0) {
        c = 1.0;
    } else if (c < -1.0) {
        c = -1.0;
    }
    return std::acos(c);
}
