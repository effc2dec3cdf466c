/*
 * Turns world points into view space and then into pixel offsets, singly or for a whole array. A
 * ViewProjection copies rotation, eye and area at construction, and ViewTransform uses a temporary
 * one. ProjectPoint reads the state itself and shares only ScaledOffset with the class, so its
 * choice of depth must stay the same as the one in Project.
 */
#include "win/editor/view.h"

#include <cmath>

#include "core/engine/vector.h"

ViewProjection::ViewProjection(const EDITSTATE& state)
    : turn_(RotationOf(state.viewRot.x, state.viewRot.y, state.viewRot.z)),
      eye_(state.viewPos),
      width_(state.area.right),
      height_(state.area.bottom),
      perspective_((state.options & OPT_ZDIV) != 0),
      parallelDepth_(std::fabs(state.viewPos.z)) {}

VECTOR ViewProjection::Transform(VECTOR p) const {
    return VecSub(Rotate(VECTOR{p.x, -p.y, p.z}, turn_), eye_);
}

void ViewProjection::TransformAll(const VECTOR* points, VECTOR* out, std::size_t n) const {
    // Transform's steps, each over all points: the mirror, the turn, VecSub written out.
    for (std::size_t i = 0; i < n; ++i) out[i] = {points[i].x, -points[i].y, points[i].z};
    // The mirrored points are already in out, so the turn runs in place.
    RotateAll(out, out, n, turn_);
    for (std::size_t i = 0; i < n; ++i)
        out[i] = VECTOR{out[i].x - eye_.x, out[i].y - eye_.y, out[i].z - eye_.z};
}

VECTOR ViewTransform(const EDITSTATE& state, VECTOR p) {
    return ViewProjection(state).Transform(p);
}

ScreenOffset ProjectPoint(const EDITSTATE& state, VECTOR v) {
    const double depth = (state.options & OPT_ZDIV) ? v.z : std::fabs(state.viewPos.z);
    return ViewProjection::ScaledOffset(state.area.right, state.area.bottom, v, depth);
}

ScreenOffset WindowPosition(const EDITSTATE& state, ScreenOffset offset) {
    // The halves are integer divisions made before the offset is added: width 401 gives a centre
    // of 200.
    return {state.area.right / 2 + offset.sx, state.area.bottom / 2 + offset.sy};
}
