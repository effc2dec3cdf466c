#pragma once

// The scenes of threads that trace beside each other, one each (tracing writes scratch roots
// into the objects): the job's scene itself for the first thread, and a tracing copy of it for
// every other one. The copies are made side by side, each on a thread of its own: copying a
// scene of many objects takes a while, and one after another they would hold up the picture.

#include <memory>
#include <vector>

#include "core/engine/tracing_copy.h"
#include "core/scene/records.h"

class TracingCopies {
  public:
    // The scenes of count threads: the scene, then count - 1 copies of it, fewer when memory
    // runs out (none for a count below 1). The scene must outlive the copies, and no other
    // thread traces it while they are in use.
    TracingCopies(SCENE* scene, int count);

    const std::vector<SCENE*>& scenes() const { return scenes_; }

  private:
    std::vector<std::unique_ptr<TracingCopy>> copies_;
    std::vector<SCENE*> scenes_;
};
