#include "win/editor/view.h"

#include <cmath>

#include "core/engine/vector.h"

namespace {

// W * v.x and H * v.y, divided by the depth unless that is exactly 0.
ScreenOffset Scaled(int W, int H, VECTOR v, double depth) {
    ScreenOffset s = {W * v.x, H * v.y};
    if (depth != 0.0) {
        s.sx /= depth;
        s.sy /= depth;
    }
    return s;
}

}  // namespace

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

ScreenOffset ViewProjection::Project(VECTOR v) const {
    return Scaled(width_, height_, v, perspective_ ? v.z : parallelDepth_);
}

VECTOR ViewTransform(const EDITSTATE& state, VECTOR p) {
    return ViewProjection(state).Transform(p);
}

ScreenOffset ProjectPoint(const EDITSTATE& state, VECTOR v) {
    const double depth = (state.options & OPT_ZDIV) ? v.z : std::fabs(state.viewPos.z);
    return Scaled(state.area.right, state.area.bottom, v, depth);
}

ScreenOffset WindowPosition(const EDITSTATE& state, ScreenOffset offset) {
    return {state.area.right / 2 + offset.sx, state.area.bottom / 2 + offset.sy};
}
