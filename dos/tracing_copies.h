#pragma once

// The scenes of threads that trace beside each other: each its own tracing copy of the job's
// scene (tracing writes scratch roots into the objects). The copies are made side by side, each
// on a thread of its own: copying a scene of many objects takes a while, and one after another
// they would hold up the picture.

#include <memory>
#include <vector>

#include "core/engine/tracing_copy.h"
#include "core/scene/records.h"

class TracingCopies {
  public:
    // count copies of the scene, fewer when memory runs out. The scene must outlive them.
    TracingCopies(const SCENE* scene, int count);

    const std::vector<SCENE*>& scenes() const { return scenes_; }

  private:
    std::vector<std::unique_ptr<TracingCopy>> copies_;
    std::vector<SCENE*> scenes_;
};
