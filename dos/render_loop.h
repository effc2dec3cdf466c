#pragma once

// Tracing the picture: every pixel from the bottom row up, each primary ray from the scene's
// camera through the pixel (or a grid of rays inside it), its colour handed to the picture
// outputs, and the keyboard and the stop signals polled so a key press or a signal ends the
// tracing at once.

#include "core/engine/object_index.h"
#include "core/scene/records.h"
#include "dos/picture_outputs.h"
#include "platform/dos/keyboard.h"

enum class RenderEnd {
    Complete,
    KeyPressed,   // rows not yet handed over are missing
    Signalled,    // a stop signal arrived (stop_signal.h); likewise
    WriteFailed,  // the file took no more bytes
};

struct RenderJob {
    SCENE* scene;
    int width;
    int height;
    double aspect;     // effective: never 0 unless the scene's is
    int threads;       // threads that trace; 1 too traces on a worker (Render)
    int samples = 1;   // n x n rays per pixel (pixel_samples.h)
    int firstRow = 0;  // rows below it are finished already: tracing starts here
    // The index of the scene's objects, shared by every thread; null: each ray tests every
    // object. The picture is the same either way.
    const ObjectIndex* index = nullptr;
};

// The single-threaded loop on the calling thread (when no worker can be started): after each
// pixel the stop signal is asked, and the keyboard (at most once a millisecond) whether a key
// is waiting.
RenderEnd RenderRows(const RenderJob& job, PictureOutputs& outputs, Keyboard& keyboard);

// The picture on job.threads threads (parallel_render.cpp), with exactly the same outputs.
RenderEnd RenderRowsInParallel(const RenderJob& job, PictureOutputs& outputs, Keyboard& keyboard);

// The picture on job.threads workers, for every count: the calling thread waits for their rows
// and for a stop, so a stop ends the tracing within a ray.
RenderEnd Render(const RenderJob& job, PictureOutputs& outputs, Keyboard& keyboard);
