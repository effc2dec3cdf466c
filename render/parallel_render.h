#pragma once

// The parallel loop of Render (render.h), inside the render library.

#include <optional>

#include "render/picture_outputs.h"
#include "render/render.h"

// The picture on job.threads threads, with exactly the outputs of the single-threaded loop;
// nothing when not one thread could be started (nothing was traced then).
std::optional<RenderEnd> RenderRowsInParallel(const RenderJob& job, PictureOutputs& outputs,
                                              RenderStop& stop);
