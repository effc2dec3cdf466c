#pragma once

// What one trace works with: the scene, the spatial index of its objects when there is one, and
// the counters it adds to. A context is a few pointers, made by the caller for each thread:
// the index may be shared, the objects and the counters belong to the thread.

#include <atomic>
#include <span>
#include <vector>

#include "core/engine/nearest_hit.h"
#include "core/engine/object_index.h"
#include "core/scene/records.h"

struct TraceContext {
    SCENE* scene = nullptr;
    // Null: every ray tests every object of scene->objects (NearestHit). Otherwise an index
    // built over that list, or over an exact copy of it, and objects holds the scene's own
    // records by list position (ObjectsByPosition).
    const ObjectIndex* index = nullptr;
    std::span<ED_OBJ* const> objects{};
    // When not null, one is added for every ray followed: each view, transmitted and reflected
    // ray, and each shadow ray (one per light tested, one more behind every transparent
    // blocker).
    long long* rays = nullptr;
    // When not null, tracing gives up once it is set: no further ray is followed, each one
    // giving black, so that a stop is honoured within a ray however long a pixel takes. A
    // colour traced while it was set is no colour of the picture; the caller drops it.
    const std::atomic<bool>* stop = nullptr;
};

// The nearest hit along the ray among the scene's objects, through the index when there is
// one; the same hit either way.
inline HIT NearestHit(RAY ray, const TraceContext& context) {
    if (context.index != nullptr) {
        return context.index->NearestHit(ray, context.objects);
    }
    return NearestHit(ray, context.scene->objects);
}

inline bool Stopped(const TraceContext& context) {
    return context.stop != nullptr && context.stop->load(std::memory_order_relaxed);
}

inline void CountRay(const TraceContext& context) {
    if (context.rays != nullptr) {
        ++*context.rays;
    }
}

// One thread's context for tracing its scene, or its copy of a scene, through a shared index
// (or none): holds the table of the scene's objects by position that the context refers to.
class SceneTracer {
  public:
    SceneTracer(SCENE* scene, const ObjectIndex* index, long long* rays = nullptr,
                const std::atomic<bool>* stop = nullptr)
        : objects_(index != nullptr ? ObjectsByPosition(scene->objects) : std::vector<ED_OBJ*>{}),
          context_{scene, index, objects_, rays, stop} {}
    SceneTracer(const SceneTracer&) = delete;
    SceneTracer& operator=(const SceneTracer&) = delete;

    const TraceContext& context() const { return context_; }

  private:
    const std::vector<ED_OBJ*> objects_;
    const TraceContext context_;
};
