#include "core/engine/trace.h"

#include <cmath>

#include "core/engine/shading.h"
#include "core/engine/texture.h"

namespace {

constexpr double INV_255 = 0.00392156862745098;

// The colour along a ray that has already crossed `crossings` transparent surfaces on its
// straight way from the last reflection or the camera. Everything it calls but itself and
// Illuminate (a call of its own) is inlined into it, the nearest-hit search included: a ray's
// state and its hit then stay in registers, not copied through the stack from call to call.
[[gnu::flatten]] VECTOR TraceFrom(const RAY& ray, short depth, const TraceContext& context, RayBudget& budget,
                 int crossings) {
    // Depths at or beyond the limit give black, so no caller can start an endless mirror chain;
    // so do a straight chain of transparent surfaces that will not end and a ray beyond the
    // budget of its primary ray.
    if (depth >= MAX_DEPTH || crossings >= MAX_CROSSINGS || !budget.Take(context)) {
        return VECTOR{0, 0, 0};
    }
    HIT hit = NearestHit(ray, context);
    // The background is black.
    if (!(hit.distance < MAX_DIST)) {
        return VECTOR{0, 0, 0};
    }
    COL s = EvalTexture(hit);
    VECTOR n = SurfaceNormal(hit);
    // A hit at the far root (or on a cavity wall, whose distance is the operand's far root)
    // sees the surface from inside. A plane's far root is the t_far its record holds.
    if (hit.farRoot == hit.distance) {
        n = VecScale(n, -1.0);
    }
    VECTOR l = Illuminate(s, n, hit, context, budget);
    const TEX* t0 = HeadLayer(hit.object);
    VECTOR col{t0->ambient * s.r + l.x, t0->ambient * s.g + l.y, t0->ambient * s.b + l.z};
    // What lies behind a transparent surface, at the same depth.
    if (s.a != 0) {
        double alpha = s.a * INV_255;
        VECTOR behind = TraceFrom(RAY{hit.point, ray.d}, depth, context, budget, crossings + 1);
        col = VecAdd(VecScale(col, 1 - alpha), VecScale(behind, alpha));
    }
    // Mirror reflection, added to the local colour.
    if (t0->reflection != 0) {
        double k = 2 * std::fabs(n.x * ray.d.x + n.y * ray.d.y + n.z * ray.d.z);
        VECTOR r = Normalize(VecAdd(ray.d, VecScale(n, k)));
        VECTOR mirrored =
            TraceFrom(RAY{hit.point, r}, static_cast<short>(depth + 1), context, budget, 0);
        col = VecAdd(col, VecScale(mirrored, t0->reflection));
    }
    return col;
}

}  // namespace

VECTOR Trace(const RAY& ray, short depth, const TraceContext& context) {
    RayBudget budget;
    return TraceFrom(ray, depth, context, budget, 0);
}
