#include <cmath>

#include "core/engine/vector.h"

ROTATION RotationOf(double ax, double ay, double az) {
    // Every angle goes through cos and sin, zero angles included, so that the result is the
    // same whichever angles are set.
    return ROTATION{std::cos(ax * DEG_TO_RAD), std::sin(ax * DEG_TO_RAD),
                    std::cos(ay * DEG_TO_RAD), std::sin(ay * DEG_TO_RAD),
                    std::cos(az * DEG_TO_RAD), std::sin(az * DEG_TO_RAD)};
}

void RotateAll(const VECTOR* in, VECTOR* out, std::size_t n, const ROTATION& r) {
    for (std::size_t i = 0; i < n; ++i) out[i] = Rotate(in[i], r);
}

VECTOR Rotate(VECTOR v, double ax, double ay, double az) {
    return Rotate(v, RotationOf(ax, ay, az));
}
