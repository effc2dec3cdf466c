#include "win/editor/view.h"

#include <cmath>

#include "core/engine/vector.h"

VECTOR ViewTransform(const EDITSTATE& state, VECTOR p) {
    VECTOR q = {p.x, -p.y, p.z};
    q = Rotate(q, state.viewRot.x, state.viewRot.y, state.viewRot.z);
    return VecSub(q, state.viewPos);
}

ScreenOffset ProjectPoint(const EDITSTATE& state, VECTOR v) {
    const int W = state.area.right;
    const int H = state.area.bottom;
    ScreenOffset s = {W * v.x, H * v.y};
    const double depth = (state.options & OPT_ZDIV) ? v.z : std::fabs(state.viewPos.z);
    if (depth != 0.0) {
        s.sx /= depth;
        s.sy /= depth;
    }
    return s;
}

ScreenOffset WindowPosition(const EDITSTATE& state, ScreenOffset offset) {
    return {state.area.right / 2 + offset.sx, state.area.bottom / 2 + offset.sy};
}

int DeviceUnit(double coordinate) {
    constexpr double LIMIT = 1 << 30;
    if (!(coordinate == coordinate)) return 0;
    if (coordinate > LIMIT) return int(LIMIT);
    if (coordinate < -LIMIT) return -int(LIMIT);
    return int(coordinate);  // truncation toward zero
}
