#include "dos/render_loop.h"

#include "core/engine/trace.h"
#include "core/engine/vector.h"
#include "dos/picture_grid.h"

RenderEnd RenderRows(const RenderJob& job, PictureOutputs& outputs, Keyboard& keyboard) {
    for (int k = 0; k < job.height; ++k) {
        const int j = LineOfRow(k, job.height);
        const int y = LineOffset(j, job.height);
        for (int i = 0; i < job.width; ++i) {
            const RAY ray =
                CameraRay(ColumnOffset(i, job.width), y, job.width, job.scene, job.aspect);
            const VECTOR colour = Trace(ray, 0, job.scene);
            if (keyboard.KeyPressed()) {
                return RenderEnd::KeyPressed;
            }
            outputs.Pixel(i, j, colour);
        }
        if (!outputs.RowDone(k + 1)) {
            return RenderEnd::WriteFailed;
        }
    }
    return RenderEnd::Complete;
}

RenderEnd Render(const RenderJob& job, PictureOutputs& outputs, Keyboard& keyboard) {
    if (job.threads <= 1 || job.height <= 1) {
        return RenderRows(job, outputs, keyboard);
    }
    return RenderRowsInParallel(job, outputs, keyboard);
}
