#pragma once

// One row of the picture traced pixel by pixel, for the loops that trace whole rows on threads
// of their own: lumo's parallel loop and the ranks of lumo-mpi.

#include "render/picture_grid.h"
#include "render/pixel_samples.h"
#include "render/render.h"

// Traces row k (0 = the bottom row) of the job's picture in the context (the thread's scene,
// the job's or a copy of it, and the job's index) from the picture's camera (CameraOf the
// scene, the job's width and aspect), handing each pixel's colour to put(i, colour), from the
// left. After each pixel stopping() is asked; true ends the row there, and TraceRow returns
// false. The context's stop (TraceContext::stop) must be the flag stopping() reads: a pixel
// it cut short is then never put, as the flag stays set once set.
template <class Stopping, class Put>
bool TraceRow(const RenderJob& job, const TraceContext& context, const PictureCamera& camera, int k,
              Stopping stopping, Put put) {
    const int y = LineOffset(LineOfRow(k, job.height), job.height);
    for (int i = 0; i < job.width; ++i) {
        const VECTOR colour =
            PixelColour(context, camera, ColumnOffset(i, job.width), y, job.samples);
        if (stopping()) {
            return false;
        }
        put(i, colour);
    }
    return true;
}
