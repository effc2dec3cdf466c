/*
 * Turns a cosine into an angle, clamping overshoot first; NaN fails both comparisons and stays
 * NaN.
 */
#include "core/engine/vector.h"

#include <cfloat>
#include <cmath>

double AngleOfCosine(double c) {
    if (c > 1.0) {
        c = 1.0;
    } else if (c < -1.0) {
        c = -1.0;
    }
    return std::acos(c);
}
