#pragma once

// The colour of one pixel: the ray through it or, with antialiasing, the mean of a regular grid
// of rays inside it.

#include "core/engine/trace_context.h"
#include "core/engine/vector.h"
#include "core/scene/records.h"

// The pixel at offsets (x, y) from the picture centre (x to the right, y up), seen from the
// picture's camera (CameraOf the context's scene, the picture's width and the aspect). With
// samples 1 it is the colour Trace gives for CameraRay's ray through the pixel. With samples
// n > 1 it is the mean, taken in double, of the colours of n x n rays through the points
// (x + dx, y + dy) where dx and dy run over (k + 0.5) / n - 0.5 for k = 0 .. n - 1: always
// summed in the same order, so a pixel comes out the same on whichever thread it is traced.
VECTOR PixelColour(const TraceContext& context, const PictureCamera& camera, int x, int y,
                   int samples);
