#pragma once

// The part of a rank other than 0: it asks rank 0 for blocks of rows, traces them on its
// threads and sends their bytes back, until rank 0 has no rows left for it.

#include "render/render.h"

enum class TracingEnd {
    Done,       // rank 0 had no more rows
    Signalled,  // a stop signal arrived (stop_signal.h)
    NoThreads,  // not one thread could be started
};

// job: the picture on job.threads threads of this rank (job.firstRow is not looked at).
TracingEnd TraceForCoordinator(const RenderJob& job);
