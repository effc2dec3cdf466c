#pragma once

// The part of a rank other than 0: it asks rank 0 for blocks of rows, traces them on its
// threads and sends their bytes back, until rank 0 has no rows left for it.

#include "dos/render_loop.h"

// job: the picture on job.threads threads of this rank (job.firstRow is not looked at). False
// when not one thread could be started.
bool TraceForCoordinator(const RenderJob& job);
