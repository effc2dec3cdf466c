#pragma once

// Tracing the picture: every pixel from the bottom row up, each primary ray from the scene's
// camera through the pixel, its colour handed to the picture outputs, and the keyboard polled so
// a key press ends the tracing at once.

#include "core/scene/records.h"
#include "dos/picture_outputs.h"
#include "platform/dos/keyboard.h"

enum class RenderEnd {
    Complete,
    KeyPressed,   // rows not yet handed over are missing
    WriteFailed,  // the file took no more bytes
};

struct RenderJob {
    SCENE* scene;
    int width;
    int height;
    double aspect;  // effective: never 0 unless the scene's is
    int threads;    // 1: the single-threaded loop
};

// The single-threaded loop: after each pixel the keyboard is asked (at most once a millisecond)
// whether a key is waiting.
RenderEnd RenderRows(const RenderJob& job, PictureOutputs& outputs, Keyboard& keyboard);

// The picture on job.threads threads (parallel_render.cpp), with exactly the same outputs.
RenderEnd RenderRowsInParallel(const RenderJob& job, PictureOutputs& outputs, Keyboard& keyboard);

// Either loop, by job.threads.
RenderEnd Render(const RenderJob& job, PictureOutputs& outputs, Keyboard& keyboard);
