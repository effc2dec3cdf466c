#include "core/engine/vector.h"

#include <cfloat>
#include <cmath>

VECTOR Normalize(VECTOR v) {
    double sq = v.x * v.x + v.y * v.y + v.z * v.z;
    // Whenever the squared length is an ordinary finite number the plain formula is exact
    // enough, and every such vector keeps the bits it has always had.
    if (!(sq < DBL_MIN) && !(sq > DBL_MAX)) {
        double len = std::sqrt(sq);
        return VECTOR{v.x / len, v.y / len, v.z / len};
    }
    // The square overflowed or underflowed: divide by the largest component first, so any
    // finite vector keeps its direction. Infinite and NaN components keep the plain result.
    double m = std::fmax(std::fabs(v.x), std::fmax(std::fabs(v.y), std::fabs(v.z)));
    // A zero vector has no direction; it stays zero instead of becoming NaN.
    if (m == 0.0) {
        return VECTOR{0.0, 0.0, 0.0};
    }
    if (!std::isfinite(m)) {
        double len = std::sqrt(sq);
        return VECTOR{v.x / len, v.y / len, v.z / len};
    }
    VECTOR u{v.x / m, v.y / m, v.z / m};
    double len = std::sqrt(u.x * u.x + u.y * u.y + u.z * u.z);
    return VECTOR{u.x / len, u.y / len, u.z / len};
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
