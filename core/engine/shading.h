#pragma once

// The pieces of shading a hit: its surface normal, the light arriving from the point lights,
// and the path from a surface point to a light through transparent objects.

#include "core/engine/nearest_hit.h"
#include "core/engine/trace_context.h"
#include "core/engine/vector.h"
#include "core/scene/records.h"

// The most surfaces one straight ray is followed through, along a chain of transparent
// objects: far more than a line crosses in any real scene, and few enough that the recursion
// stays shallow. It ends a ray that cannot advance (a degenerate direction, or coordinates so
// large that a step does not change them), which would otherwise meet the same wall forever.
constexpr int MAX_CROSSINGS = 256;

// The most rays that tracing one primary ray may follow: view, transmitted, reflected and
// shadow rays together. Each transparent mirror a ray meets splits it in two, so a ray that
// keeps meeting such surfaces (one stuck at coordinates too large to step, say) would
// otherwise spawn a tree of some 256^10 rays and never end. The busiest pixel of the sample
// scenes follows 1,317 rays; no real scene comes near this bound.
constexpr long long MAX_RAYS = 1 << 20;

// The rays one primary ray has followed so far, counted against MAX_RAYS.
class RayBudget {
  public:
    // Counts one more ray to follow, on the context's counter too; false, counting nothing,
    // once MAX_RAYS have been counted or the context's stop is set.
    bool Take(const TraceContext& context) {
        if (taken_ >= MAX_RAYS || Stopped(context)) {
            return false;
        }
        ++taken_;
        CountRay(context);
        return true;
    }

  private:
    long long taken_ = 0;
};

// What lies between a surface point and a light: the first opaque object (null when the light
// arrives), the path length d and the transmitted fraction k.
struct SHADOW {
    const ED_OBJ* blocker;
    double d;
    double k;
};

// The unit normal at the hit (modified by a "DNoise" or "Waves" head layer), not yet turned
// toward the ray. (0, 0, 0) for an object that is not one of the four primitives.
VECTOR SurfaceNormal(HIT hit);

// Diffuse and highlight light of every light of the scene at the hit with surface colour s and
// normal n, shadowed by the scene's objects. A light without a layer or without a colour stop
// gives no light.
VECTOR Illuminate(COL s, VECTOR n, HIT hit, const TraceContext& context);
// The same within the budget of the primary ray being traced: a shadow ray the budget has no
// room for leaves its light blocked.
VECTOR Illuminate(COL s, VECTOR n, HIT hit, const TraceContext& context, RayBudget& budget);

// ray starts at the surface point and points (unit length) towards the light at lightPos.
// Past MAX_CROSSINGS transparent surfaces, or MAX_RAYS rays, the light counts as blocked.
SHADOW LightPath(RAY ray, VECTOR lightPos, const TraceContext& context);
