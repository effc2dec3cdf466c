#pragma once

// Rank 0's part of the tracing: it hands out blocks of rows on demand to every rank that asks,
// traces blocks itself on its own threads, and writes the rows that come back strictly in order
// from the bottom as soon as every row below them is written, with lumo's progress lines. So
// the file grows as lumo's does, and what is on the disk at any moment is a picture whose
// finished rows lie contiguously at the bottom.

#include <mutex>

#include "render/picture_outputs.h"
#include "render/render.h"
#include "render/render_stop.h"

enum class CoordinationEnd {
    Complete,
    Signalled,    // the stop said so; the rows written so far are the finished ones
    WriteFailed,  // the file took no more bytes
    Faulty,       // a rank sent rows it was not given
    NoThreads,    // rank 0 alone and no thread to trace on
};

// job: the picture from job.firstRow up on job.threads threads of rank 0; ranks: every rank
// of the world, rank 0 included. Every other rank runs TraceForCoordinator at the same time. The
// stop is asked whenever rank 0 looks for messages; writing is held while a row goes to the
// outputs.
CoordinationEnd Coordinate(const RenderJob& job, int ranks, PictureOutputs& outputs,
                           RenderStop& stop, std::mutex& writing);
