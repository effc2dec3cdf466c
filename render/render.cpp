#include "render/render.h"

#include "render/parallel_render.h"
#include "render/render_loop.h"

RenderEnd Render(const RenderJob& job, PictureOutputs& outputs, RenderStop& stop) {
    if (job.threads <= 1 || job.height - job.firstRow <= 1) {
        return RenderRows(job, outputs, stop);
    }
    if (const std::optional<RenderEnd> end = RenderRowsInParallel(job, outputs, stop)) {
        return *end;
    }
    return RenderRows(job, outputs, stop);  // no thread could be started: on this one
}
