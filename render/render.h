#pragma once

// Tracing the picture: every pixel from the bottom row up, each primary ray from the scene's
// camera through the pixel (or a grid of rays inside it), its colour handed to the picture
// outputs, and the stop asked so a key press or a signal ends the tracing at once.

#include "core/engine/object_index.h"
#include "core/scene/records.h"
#include "render/picture_outputs.h"
#include "render/render_stop.h"

enum class RenderEnd {
    Complete,
    KeyPressed,   // the stop said StopReason::Key; rows not yet handed over are missing
    Signalled,    // the stop said StopReason::Signal; likewise
    WriteFailed,  // the file took no more bytes
};

// How the tracing ends for what the stop said (anything but StopReason::None).
inline RenderEnd EndFor(StopReason reason) {
    return reason == StopReason::Key ? RenderEnd::KeyPressed : RenderEnd::Signalled;
}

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

// The picture on job.threads threads, with the outputs of one thread whatever their number. The
// workers trace (one thread too traces on a worker) while the calling thread hands their rows
// over in order from the bottom and asks the stop between them, so a stop ends the tracing
// within a ray; only when no worker can be started does the single-threaded loop
// (render_loop.cpp) trace on the calling thread, asking the stop after each pixel.
RenderEnd Render(const RenderJob& job, PictureOutputs& outputs, RenderStop& stop);
