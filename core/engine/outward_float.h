#pragma once

// Doubles rounded outward to floats: the nearest float on the chosen side. The index keeps its
// inner boxes in floats, each coordinate rounded away from the box, so that the float box holds
// the double box whatever its numbers (huge, tiny, not a float exactly).

#include <cfloat>
#include <cmath>

// The largest float not above x, for x not NaN.
inline float FloatBelow(double x) {
    // Beyond the largest float the cast is not defined: decided here instead.
    if (x > FLT_MAX) {
        return x == HUGE_VAL ? HUGE_VALF : FLT_MAX;
    }
    if (x < -FLT_MAX) {
        return -HUGE_VALF;
    }
    // The nearest float, one step down when it lies above.
    const float f = static_cast<float>(x);
    return static_cast<double>(f) > x ? std::nextafter(f, -HUGE_VALF) : f;
}

// The smallest float not below x, for x not NaN.
inline float FloatAbove(double x) { return -FloatBelow(-x); }
