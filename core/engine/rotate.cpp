#include <cmath>

#include "core/engine/vector.h"

VECTOR Rotate(VECTOR v, double ax, double ay, double az) {
    // Every angle goes through cos and sin, zero angles included, so that the result is the
    // same whichever angles are set.
    double cx = std::cos(ax * DEG_TO_RAD);
    double sx = std::sin(ax * DEG_TO_RAD);
    double cy = std::cos(ay * DEG_TO_RAD);
    double sy = std::sin(ay * DEG_TO_RAD);
    double cz = std::cos(az * DEG_TO_RAD);
    double sz = std::sin(az * DEG_TO_RAD);
    // About X.
    double y1 = v.y * cx - v.z * sx;
    double z1 = v.z * cx + v.y * sx;
    // About Y.
    double x2 = v.x * cy + z1 * sy;
    double z2 = z1 * cy - v.x * sy;
    // About Z.
    double x3 = x2 * cz - y1 * sz;
    double y3 = x2 * sz + y1 * cz;
    return VECTOR{x3, y3, z2};
}
