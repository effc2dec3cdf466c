#include <cmath>

#include "core/engine/vector.h"

ROTATION RotationOf(double ax, double ay, double az) {
    // Every angle goes through cos and sin, zero angles included, so that the result is the
    // same whichever angles are set.
    return ROTATION{std::cos(ax * DEG_TO_RAD), std::sin(ax * DEG_TO_RAD),
                    std::cos(ay * DEG_TO_RAD), std::sin(ay * DEG_TO_RAD),
                    std::cos(az * DEG_TO_RAD), std::sin(az * DEG_TO_RAD)};
}

namespace {

inline VECTOR Turn(VECTOR v, const ROTATION& r) {
    // About X.
    double y1 = v.y * r.cx - v.z * r.sx;
    double z1 = v.z * r.cx + v.y * r.sx;
    // About Y.
    double x2 = v.x * r.cy + z1 * r.sy;
    double z2 = z1 * r.cy - v.x * r.sy;
    // About Z.
    double x3 = x2 * r.cz - y1 * r.sz;
    double y3 = x2 * r.sz + y1 * r.cz;
    return VECTOR{x3, y3, z2};
}

}  // namespace

VECTOR Rotate(VECTOR v, const ROTATION& r) { return Turn(v, r); }

void RotateAll(const VECTOR* in, VECTOR* out, std::size_t n, const ROTATION& r) {
    for (std::size_t i = 0; i < n; ++i) out[i] = Turn(in[i], r);
}

VECTOR Rotate(VECTOR v, double ax, double ay, double az) {
    return Rotate(v, RotationOf(ax, ay, az));
}
