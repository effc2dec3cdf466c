#include "win/editor/wireframe_geometry.h"

#include <algorithm>
#include <cmath>

#include "core/engine/vector.h"

namespace {

VECTOR Turn(VECTOR v, VECTOR r) { return Rotate(v, r.x, r.y, r.z); }

VECTOR NegZ(VECTOR v) { return {v.x, v.y, -v.z}; }
VECTOR NegY(VECTOR v) { return {v.x, -v.y, v.z}; }
VECTOR NegX(VECTOR v) { return {-v.x, v.y, v.z}; }

}  // namespace

Segments GridSquareSegments(VECTOR p, VECTOR r) {
    Segments out;
    out.reserve(18);
    for (double k = -GRID_HALF; k <= GRID_HALF; k += GRID_STEP) {
        out.push_back(
            {VecAdd(p, Turn({k, 0, -GRID_HALF}, r)), VecAdd(p, Turn({k, 0, GRID_HALF}, r))});
        out.push_back(
            {VecAdd(p, Turn({-GRID_HALF, 0, k}, r)), VecAdd(p, Turn({GRID_HALF, 0, k}, r))});
    }
    return out;
}

Segments SphereSegments(VECTOR p, double radius) {
    Segments out;
    out.reserve(120);
    auto add = [&](VECTOR a, VECTOR b) { out.push_back({VecAdd(p, a), VecAdd(p, b)}); };
    for (int i = -2; i <= 2; ++i) {
        const double t = 0.5 * radius * i;                    // height of this circle
        const double s = std::sqrt(radius * radius - t * t);  // its radius
        VECTOR a = {-s, t, 0};
        for (int j = -2; j <= 1; ++j) {
            const double u = 0.5 * s * j + 0.5 * s;  // -s/2, 0, s/2, s
            // max() keeps the root real when rounding leaves s^2 - u^2 a hair below zero.
            const VECTOR b = {u, t, std::sqrt(std::max(0.0, s * s - u * u))};
            add(a, b);
            add(NegZ(a), NegZ(b));
            const VECTOR a1 = Rotate(a, 0, 0, 90), b1 = Rotate(b, 0, 0, 90);
            add(a1, b1);
            add(NegZ(a1), NegZ(b1));
            const VECTOR a2 = Rotate(a, 90, 0, 0), b2 = Rotate(b, 90, 0, 0);
            add(a2, b2);
            add(NegY(a2), NegY(b2));
            a = b;
        }
    }
    return out;
}

Segments TubeSegments(VECTOR p, VECTOR r, VECTOR size) {
    const double L = size.x, Ey = size.y, Ez = size.z;
    Segments out;
    out.reserve(54);
    auto add = [&](VECTOR a, VECTOR b) {
        out.push_back({VecAdd(p, Turn(a, r)), VecAdd(p, Turn(b, r))});
    };
    VECTOR g = {-L, 0, -Ez};
    for (int k = -4; k <= 4; ++k) {
        const double z = 0.25 * Ez * k;
        // Half-height of the elliptic cross-section at z; a flat tube (Ez = 0) is a strip of
        // half-height Ey. The clamp keeps the root real at the closing stations z = +-Ez.
        const double q = Ez == 0.0 ? 0.0 : z / Ez;
        const double h = Ey * std::sqrt(std::max(0.0, 1.0 - q * q));
        const VECTOR qv = {-L, h, z};
        add(g, qv);
        add(NegY(g), NegY(qv));
        add(NegX(g), NegX(qv));
        add(NegX(NegY(g)), NegX(NegY(qv)));
        add({-L, h, z}, {L, h, z});
        add({-L, -h, z}, {L, -h, z});
        g = qv;
    }
    return out;
}

Segments LightSegments(VECTOR p) {
    Segments out;
    out.reserve(7);
    const double a = LIGHT_ARM;
    out.push_back({VecSub(p, {a, 0, 0}), VecAdd(p, {a, 0, 0})});
    out.push_back({VecSub(p, {0, a, 0}), VecAdd(p, {0, a, 0})});
    out.push_back({VecSub(p, {0, 0, a}), VecAdd(p, {0, 0, a})});
    const double d = LIGHT_DIAGONAL;
    const VECTOR diagonals[] = {{d, d, d}, {-d, d, d}, {d, -d, d}, {-d, -d, d}};
    for (VECTOR v : diagonals) out.push_back({VecAdd(p, v), VecAdd(p, VecScale(v, -1.0))});
    return out;
}

Segments CameraSegments(VECTOR camPos, VECTOR camRot) {
    Segments out;
    out.reserve(5);
    const VECTOR corners[] = {{1, 1, 1}, {-1, 1, 1}, {-1, -1, 1}, {1, -1, 1}};
    for (VECTOR d : corners) {
        out.push_back({camPos, VecAdd(camPos, Turn(VecMul(d, {20, 20, 40}), camRot))});
    }
    out.push_back({camPos, VecAdd(camPos, Turn({0, 0, 40}, camRot))});
    return out;
}

Segments MarkerSegments(VECTOR p) {
    const double m = MARKER_ARM;
    return {{p, VecAdd(p, {m, 0, 0})}, {p, VecAdd(p, {0, m, 0})}, {p, VecAdd(p, {0, 0, m})}};
}
