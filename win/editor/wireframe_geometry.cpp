#include "win/editor/wireframe_geometry.h"

#include <algorithm>
#include <cmath>

#include "core/engine/vector.h"

namespace {

VECTOR NegZ(VECTOR v) { return {v.x, v.y, -v.z}; }
VECTOR NegY(VECTOR v) { return {v.x, -v.y, v.z}; }
VECTOR NegX(VECTOR v) { return {-v.x, v.y, v.z}; }
// VecAdd(p, v), written out for the hundreds of points of an outline.
VECTOR Moved(VECTOR p, VECTOR v) { return {p.x + v.x, p.y + v.y, p.z + v.z}; }

void AddRun(Outline& out, const VECTOR* points, int count) {
    out.points.insert(out.points.end(), points, points + count);
    out.runs.push_back(count);
}

}  // namespace

Segments SegmentsOf(const Outline& outline) {
    Segments out;
    const VECTOR* run = outline.points.data();
    for (int count : outline.runs) {
        for (int k = 1; k < count; ++k) out.push_back({run[k - 1], run[k]});
        run += count;
    }
    return out;
}

void GridSquareOutline(Outline& out, VECTOR p, VECTOR r) {
    const ROTATION turn = RotationOf(r.x, r.y, r.z);
    for (double k = -GRID_HALF; k <= GRID_HALF; k += GRID_STEP) {
        out.Line(VecAdd(p, Rotate({k, 0, -GRID_HALF}, turn)),
                 VecAdd(p, Rotate({k, 0, GRID_HALF}, turn)));
        out.Line(VecAdd(p, Rotate({-GRID_HALF, 0, k}, turn)),
                 VecAdd(p, Rotate({GRID_HALF, 0, k}, turn)));
    }
}

void SphereOutline(Outline& out, VECTOR p, double radius) {
    // The quarter turns that stand the circles of the first family up in the other two.
    static const ROTATION ABOUT_Z = RotationOf(0, 0, 90);
    static const ROTATION ABOUT_X = RotationOf(90, 0, 0);
    for (int i = -2; i <= 2; ++i) {
        const double t = 0.5 * radius * i;                    // height of this circle
        const double s = std::sqrt(radius * radius - t * t);  // its radius
        // The corners of the circle's half: A = (-s, t, 0), then B for u = -s/2, 0, s/2, s.
        VECTOR corner[5] = {{-s, t, 0}};
        for (int j = -2; j <= 1; ++j) {
            const double u = 0.5 * s * j + 0.5 * s;
            // max() keeps the root real when rounding leaves s^2 - u^2 a hair below zero.
            corner[j + 3] = {u, t, std::sqrt(std::max(0.0, s * s - u * u))};
        }
        // Six images of the half circle: as it is and mirrored in z, turned about Z and
        // mirrored in z, turned about X and mirrored in y; each moved to the centre.
        VECTOR aboutZ[5], aboutX[5];
        RotateAll(corner, aboutZ, 5, ABOUT_Z);
        RotateAll(corner, aboutX, 5, ABOUT_X);
        VECTOR image[6][5];
        for (int k = 0; k < 5; ++k) {
            const VECTOR a = corner[k], a1 = aboutZ[k], a2 = aboutX[k];
            const VECTOR turned[6] = {a, NegZ(a), a1, NegZ(a1), a2, NegY(a2)};
            for (int m = 0; m < 6; ++m) image[m][k] = Moved(p, turned[m]);
        }
        for (const VECTOR* half : image) AddRun(out, half, 5);
    }
}

void TubeOutline(Outline& out, VECTOR p, VECTOR r, VECTOR size) {
    const double L = size.x, Ey = size.y, Ez = size.z;
    const ROTATION turn = RotationOf(r.x, r.y, r.z);
    auto place = [&](VECTOR v) { return VecAdd(p, Rotate(v, turn)); };
    // Each half of an end cap runs from (-L, 0, -Ez) through the nine stations (-L, h, z),
    // mirrored in y for the lower half and in x for the cap at +L.
    const VECTOR start = {-L, 0, -Ez};
    VECTOR caps[4][10] = {
        {place(start)}, {place(NegY(start))}, {place(NegX(start))}, {place(NegX(NegY(start)))}};
    VECTOR lengthLines[18][2];
    for (int k = -4; k <= 4; ++k) {
        const double z = 0.25 * Ez * k;
        // Half-height of the elliptic cross-section at z; a flat tube (Ez = 0) is a strip of
        // half-height Ey. The clamp keeps the root real at the closing stations z = +-Ez.
        const double q = Ez == 0.0 ? 0.0 : z / Ez;
        const double h = Ey * std::sqrt(std::max(0.0, 1.0 - q * q));
        const VECTOR station = {-L, h, z};
        caps[0][k + 5] = place(station);
        caps[1][k + 5] = place(NegY(station));
        caps[2][k + 5] = place(NegX(station));
        caps[3][k + 5] = place(NegX(NegY(station)));
        lengthLines[2 * (k + 4)][0] = place({-L, h, z});
        lengthLines[2 * (k + 4)][1] = place({L, h, z});
        lengthLines[2 * (k + 4) + 1][0] = place({-L, -h, z});
        lengthLines[2 * (k + 4) + 1][1] = place({L, -h, z});
    }
    for (const VECTOR* cap : caps) AddRun(out, cap, 10);
    for (const VECTOR* line : lengthLines) AddRun(out, line, 2);
}

void LightOutline(Outline& out, VECTOR p) {
    const double a = LIGHT_ARM;
    out.Line(VecSub(p, {a, 0, 0}), VecAdd(p, {a, 0, 0}));
    out.Line(VecSub(p, {0, a, 0}), VecAdd(p, {0, a, 0}));
    out.Line(VecSub(p, {0, 0, a}), VecAdd(p, {0, 0, a}));
    const double d = LIGHT_DIAGONAL;
    const VECTOR diagonals[] = {{d, d, d}, {-d, d, d}, {d, -d, d}, {-d, -d, d}};
    for (VECTOR v : diagonals) out.Line(VecAdd(p, v), VecAdd(p, VecScale(v, -1.0)));
}

void CameraOutline(Outline& out, VECTOR camPos, VECTOR camRot) {
    const ROTATION turn = RotationOf(camRot.x, camRot.y, camRot.z);
    const VECTOR corners[] = {{1, 1, 1}, {-1, 1, 1}, {-1, -1, 1}, {1, -1, 1}};
    for (VECTOR d : corners)
        out.Line(camPos, VecAdd(camPos, Rotate(VecMul(d, {20, 20, 40}), turn)));
    out.Line(camPos, VecAdd(camPos, Rotate({0, 0, 40}, turn)));
}

void MarkerOutline(Outline& out, VECTOR p) {
    const double m = MARKER_ARM;
    out.Line(p, VecAdd(p, {m, 0, 0}));
    out.Line(p, VecAdd(p, {0, m, 0}));
    out.Line(p, VecAdd(p, {0, 0, m}));
}
