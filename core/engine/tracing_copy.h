#pragma once

// The copy of a scene that one tracing thread needs. Tracing writes only the scratch roots of
// the objects it tests; everything else it reads. So a thread that traces beside others gets
// object records of its own, for the object list and every operand list below it, all in one
// block, and shares the lights, texture layers, colour tables, quadric blocks and linked
// children with the original scene, which must outlive the copy and stay as it is meanwhile.
// A copy of a scene of many objects is made in a fraction of the time and memory of a deep
// copy (CloneScene), and it is released as a whole.

#include <memory>
#include <vector>

#include "core/scene/records.h"

class TracingCopy {
  public:
    // Null when memory runs out.
    static std::unique_ptr<TracingCopy> Of(const SCENE* scene);

    TracingCopy(const TracingCopy&) = delete;
    TracingCopy& operator=(const TracingCopy&) = delete;

    // The copy: the original's camera, aspect ratio and lights, with the copied objects.
    SCENE* scene() { return &scene_; }

  private:
    TracingCopy() = default;
    ED_OBJ* CopyList(const ED_OBJ* first);

    SCENE scene_{};
    std::vector<ED_OBJ> objects_;
};
