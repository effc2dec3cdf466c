#pragma once

// The single-threaded loop of Render (render.h), inside the render library.

#include "render/picture_outputs.h"
#include "render/render.h"

// Every pixel from job.firstRow up on the calling thread; after each pixel the stop is asked.
RenderEnd RenderRows(const RenderJob& job, PictureOutputs& outputs, RenderStop& stop);
