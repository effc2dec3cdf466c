#pragma once

// Rank 0's part of the tracing: it hands out blocks of rows on demand to every rank that asks,
// traces blocks itself on its own threads, and writes the rows that come back strictly in order
// from the bottom as soon as every row below them is written, with lumo's progress lines. So
// the file grows as lumo's does, and what is on the disk at any moment is a picture whose
// finished rows lie contiguously at the bottom.

#include <mutex>

#include "dos/picture_outputs.h"
#include "dos/render_loop.h"

enum class CoordinationEnd {
    Complete,
    Signalled,    // a stop signal arrived; the rows written so far are the finished ones
    WriteFailed,  // the file took no more bytes
    Faulty,       // a rank sent rows it was not given
    NoThreads,    // rank 0 alone and no thread to trace on
};

// job: the picture from job.firstRow up on job.threads threads of rank 0; ranks: every rank
// of the world, rank 0 included. Every other rank runs TraceForCoordinator at the same time.
// writing: held while a row goes to the outputs.
CoordinationEnd Coordinate(const RenderJob& job, int ranks, PictureOutputs& outputs,
                           std::mutex& writing);
