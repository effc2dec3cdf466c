#include "render/render.h"

#include "render/parallel_render.h"
#include "render/render_loop.h"

RenderEnd Render(const RenderJob& job, PictureOutputs& outputs, RenderStop& stop) {
    // One thread traces on a worker too, while this one waits for its rows and for a stop: so
    // a stop ends the tracing within a ray, however long a pixel takes.
    if (const std::optional<RenderEnd> end = RenderRowsInParallel(job, outputs, stop)) {
        return *end;
    }
    return RenderRows(job, outputs, stop);  // no thread could be started: on this one
}
