#pragma once

// The view maths of an editor: world point -> view space -> offset from the centre of the
// drawing area. Pure arithmetic on the EDITSTATE's view values and area.

#include "core/engine/vector.h"
#include "core/scene/records.h"
#include "win/editor/editor_state.h"

struct ScreenOffset {
    double sx;  // pixels to the right of the area's centre
    double sy;  // pixels below the area's centre
};

// World y points up, window y down: the point is mirrored in y, turned by viewRot and taken
// relative to viewPos.
VECTOR ViewTransform(const EDITSTATE& state, VECTOR p);

// Perspective (OPT_ZDIV): (W * v.x, H * v.y) divided by the point's own depth unless that is
// exactly 0. Parallel: the same scales divided by the view distance |viewPos.z| for every
// point (none when it is 0), so the plane at the default eye distance shows in both views at
// the same place and a drag follows the mouse in both. W and H are the area's width and height.
ScreenOffset ProjectPoint(const EDITSTATE& state, VECTOR v);

// One editor's view taken once for many points: Transform and Project give the very bits of
// ViewTransform and ProjectPoint, without turning the view's angles into cosines and sines for
// every point. It holds a copy: a view changed afterwards needs a new one.
class ViewProjection {
  public:
    explicit ViewProjection(const EDITSTATE& state);
    VECTOR Transform(VECTOR p) const;
    // out[i] = Transform(points[i]) for i below n (out may be points).
    void TransformAll(const VECTOR* points, VECTOR* out, std::size_t n) const;
    ScreenOffset Project(VECTOR v) const {
        return ScaledOffset(width_, height_, v, perspective_ ? v.z : parallelDepth_);
    }
    bool Perspective() const { return perspective_; }

    // (W * v.x, H * v.y), divided by depth unless that is exactly 0.
    static ScreenOffset ScaledOffset(int W, int H, VECTOR v, double depth) {
        ScreenOffset s = {W * v.x, H * v.y};
        if (depth != 0.0) {
            s.sx /= depth;
            s.sy /= depth;
        }
        return s;
    }

  private:
    ROTATION turn_;
    VECTOR eye_;
    int width_, height_;
    bool perspective_;
    double parallelDepth_;
};

// The window position of a projected offset: integer half sizes plus the offset.
ScreenOffset WindowPosition(const EDITSTATE& state, ScreenOffset offset);

// A projected coordinate as a device unit: truncated toward zero, held inside the range the
// drawing layer can add its origin to without overflow (NaN gives 0).
inline int DeviceUnit(double coordinate) {
    constexpr double LIMIT = 1 << 30;
    if (!(coordinate == coordinate)) return 0;
    if (coordinate > LIMIT) return int(LIMIT);
    if (coordinate < -LIMIT) return -int(LIMIT);
    return int(coordinate);  // truncation toward zero
}
