#pragma once

// What one trace works with: the scene, the spatial index of its objects when there is one, and
// the counters it adds to. A context is a few pointers. Tracing only reads the scene and the
// index, so any number of threads may share them; a counter belongs to one thread.

#include <atomic>
#include <cstddef>
#include <span>
#include <vector>

#include "core/engine/nearest_hit.h"
#include "core/engine/object_index.h"
#include "core/scene/records.h"

struct TraceContext {
    const SCENE* scene = nullptr;
    // Null: every ray tests every object of scene->objects (NearestHit). Otherwise an index
    // built over that list, and objects holds the scene's own records by list position
    // (ObjectsByPosition): the index holds the addresses of the records it was built over.
    const ObjectIndex* index = nullptr;
    std::span<const ED_OBJ* const> objects{};
    // When not null, one is added for every ray followed: each view, transmitted and reflected
    // ray, and each shadow ray (one per light tested, one more behind every transparent
    // blocker).
    long long* rays = nullptr;
    // True only when every object of scene->objects is opaque wherever it is hit and has no
    // operands (OpaqueWithoutOperands): a shadow ray is then blocked exactly when anything lies
    // between its surface point and the light, and its search may stop at the first root
    // there. False: every shadow ray looks for its nearest hit.
    bool opaqueObjects = false;
    // When not null, tracing gives up once it is set: no further ray is followed, each one
    // giving black, so that a stop is honoured within a ray however long a pixel takes. A
    // colour traced while it was set is no colour of the picture; the caller drops it.
    const std::atomic<bool>* stop = nullptr;
};

// Whether every object of the list at head has no operands and a head layer that gives no
// transparency at any point: no colour stops, or stops at finite positions whose alpha is 0
// (any mix of them then gives 0 too).
bool OpaqueWithoutOperands(const ED_OBJ* head);
// The same of the objects of a table, checked on up to `threads` threads when there are many
// (at least OPAQUE_CHUNK_LEAST a thread): the same answer for every thread count.
bool OpaqueWithoutOperands(std::span<const ED_OBJ* const> objects, int threads);
constexpr std::size_t OPAQUE_CHUNK_LEAST = std::size_t{1} << 16;

// Whether the ray meets anything among the scene's objects not beyond limit
// (AnyHitWithin), through the index when there is one; the same answer either way.
inline bool AnyHitWithin(RAY ray, double limit, const TraceContext& context) {
    if (context.index != nullptr) {
        return context.index->AnyHitWithin(ray, limit, context.objects);
    }
    return AnyHitWithin(ray, limit, context.scene->objects);
}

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

// A context for tracing a scene through an index (or none): holds the table of the scene's
// objects by position that the context refers to. Without a counter, one tracer serves any
// number of threads. With an index, the objects are checked for opaqueness on up to `threads`
// threads.
class SceneTracer {
  public:
    SceneTracer(const SCENE* scene, const ObjectIndex* index, long long* rays = nullptr,
                const std::atomic<bool>* stop = nullptr, int threads = 1)
        : objects_(index != nullptr ? ObjectsByPosition(scene->objects)
                                    : std::vector<const ED_OBJ*>{}),
          context_{scene,
                   index,
                   objects_,
                   rays,
                   index != nullptr ? OpaqueWithoutOperands(objects_, threads)
                                    : OpaqueWithoutOperands(scene->objects),
                   stop} {}
    SceneTracer(const SceneTracer&) = delete;
    SceneTracer& operator=(const SceneTracer&) = delete;

    const TraceContext& context() const { return context_; }

  private:
    const std::vector<const ED_OBJ*> objects_;
    const TraceContext context_;
};
