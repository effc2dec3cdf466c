#pragma once

// The part of a rank other than 0: it asks rank 0 for blocks of rows, traces them on its
// threads and sends their bytes back, until rank 0 has no rows left for it.

#include "render/render.h"
#include "render/render_stop.h"

enum class TracingEnd {
    Done,       // rank 0 had no more rows
    Signalled,  // the stop said so (a stop signal)
    NoThreads,  // not one thread could be started
};

// job: the picture on job.threads threads of this rank (job.firstRow is not looked at). The stop
// is asked whenever the rank looks for answers.
TracingEnd TraceForCoordinator(const RenderJob& job, RenderStop& stop);
