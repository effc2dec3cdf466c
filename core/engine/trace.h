#pragma once

// The colour seen along a ray, on the 0..255 scale per channel (x red, y green, z blue),
// unclamped. Tracing only reads the scene, so any number of threads may trace one scene.

#include "core/engine/nearest_hit.h"
#include "core/engine/trace_context.h"
#include "core/engine/vector.h"
#include "core/scene/records.h"

// The reflection depth at which Trace returns black: at most nine reflections contribute.
constexpr short MAX_DEPTH = 10;

// Primary rays are traced with depth 0; the ray is taken by reference, so a caller's ray is not
// copied through the stack for every pixel. Parallel workers with counters of their own each
// trace through a context of their own. One call follows at most
// MAX_RAYS rays (shading.h); rays beyond that give black, and shadow rays beyond it leave
// their light blocked.
VECTOR Trace(const RAY& ray, short depth, const TraceContext& context);
