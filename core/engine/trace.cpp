#include "core/engine/trace.h"

#include <cmath>

#include "core/engine/shading.h"
#include "core/engine/texture.h"

namespace {

constexpr double INV_255 = 0.00392156862745098;

// What a ray meets first, as the steps after it need it: the hit point, the normal turned
// toward the ray, the transparency and reflection of the surface, and its own colour there
// (ambient plus the light arriving).
struct SurfaceSeen {
    VECTOR point;
    VECTOR normal;
    double alpha;
    double reflection;
    VECTOR colour;
};

// The surface the ray meets first, shaded; false when it meets nothing.
[[gnu::always_inline]] inline bool Shade(const RAY& ray, const TraceContext& context,
                                         RayBudget& budget, SurfaceSeen* seen) {
    HIT hit = NearestHit(ray, context);
    // The background is black.
    if (!(hit.distance < MAX_DIST)) {
        return false;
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
    *seen = SurfaceSeen{
        hit.point, n, s.a, t0->reflection,
        VECTOR{t0->ambient * s.r + l.x, t0->ambient * s.g + l.y, t0->ambient * s.b + l.z}};
    return true;
}

// Shade as a call of its own, with everything it calls but Illuminate (a call of its own)
// inlined into it (flatten), the nearest-hit search included: the ray's state and its hit stay
// in registers instead of being copied through the stack from call to call. Its frame is
// large, so the rays after the first get it as a call, gone again before TraceFrom follows the
// ray on: chains of thousands of transparent surfaces and mirrors keep the stack to one small
// frame a step.
[[gnu::flatten, gnu::noinline]] bool SurfaceAlong(const RAY& ray, const TraceContext& context,
                                                  RayBudget& budget, SurfaceSeen* seen) {
    return Shade(ray, context, budget, seen);
}

VECTOR TraceFrom(const RAY& ray, short depth, const TraceContext& context, RayBudget& budget,
                 int crossings);

// Depths at or beyond the limit give black, so no caller can start an endless mirror chain; so
// do a straight chain of transparent surfaces that will not end and a ray beyond the budget of
// its primary ray.
bool Followed(short depth, const TraceContext& context, RayBudget& budget, int crossings) {
    return depth < MAX_DEPTH && crossings < MAX_CROSSINGS && budget.Take(context);
}

// The colour from the surface seen on: what lies behind it and what it mirrors.
[[gnu::always_inline]] inline VECTOR Behind(const RAY& ray, short depth,
                                            const TraceContext& context, RayBudget& budget,
                                            int crossings, const SurfaceSeen& seen) {
    VECTOR col = seen.colour;
    // What lies behind a transparent surface, at the same depth.
    if (seen.alpha != 0) {
        double alpha = seen.alpha * INV_255;
        VECTOR behind = TraceFrom(RAY{seen.point, ray.d}, depth, context, budget, crossings + 1);
        col = VecAdd(VecScale(col, 1 - alpha), VecScale(behind, alpha));
    }
    // Mirror reflection, added to the local colour.
    if (seen.reflection != 0) {
        const VECTOR n = seen.normal;
        double k = 2 * std::fabs(n.x * ray.d.x + n.y * ray.d.y + n.z * ray.d.z);
        VECTOR r = Normalize(VecAdd(ray.d, VecScale(n, k)));
        VECTOR mirrored =
            TraceFrom(RAY{seen.point, r}, static_cast<short>(depth + 1), context, budget, 0);
        col = VecAdd(col, VecScale(mirrored, seen.reflection));
    }
    return col;
}

// The colour along a ray that has already crossed `crossings` transparent surfaces on its
// straight way from the last reflection or the camera.
VECTOR TraceFrom(const RAY& ray, short depth, const TraceContext& context, RayBudget& budget,
                 int crossings) {
    SurfaceSeen seen;
    if (!Followed(depth, context, budget, crossings) ||
        !SurfaceAlong(ray, context, budget, &seen)) {
        return VECTOR{0, 0, 0};
    }
    return Behind(ray, depth, context, budget, crossings, seen);
}

// The same for the ray a trace starts with, its shading inlined into the step (flatten): its
// large frame is taken once a trace, and the rays after it go through TraceFrom.
[[gnu::flatten]] VECTOR TraceFirst(const RAY& ray, short depth, const TraceContext& context,
                                   RayBudget& budget) {
    SurfaceSeen seen;
    if (!Followed(depth, context, budget, 0) || !Shade(ray, context, budget, &seen)) {
        return VECTOR{0, 0, 0};
    }
    return Behind(ray, depth, context, budget, 0, seen);
}

}  // namespace

VECTOR Trace(const RAY& ray, short depth, const TraceContext& context) {
    RayBudget budget;
    return TraceFirst(ray, depth, context, budget);
}
