/*
 * Traces rows upward from job.firstRow, passing each pixel to the outputs as soon as it is
 * computed and closing each row with RowDone.
 */
#include "render/render_loop.h"

#include "render/picture_grid.h"
#include "render/pixel_samples.h"

RenderEnd RenderRows(const RenderJob& job, PictureOutputs& outputs, RenderStop& stop) {
    const SceneTracer tracer(job.scene, job.index);
    const PictureCamera camera = CameraOf(job.scene, job.width, job.aspect);
    for (int k = job.firstRow; k < job.height; ++k) {
        const int j = LineOfRow(k, job.height);
        const int y = LineOffset(j, job.height);
        for (int i = 0; i < job.width; ++i) {
            const VECTOR colour =
                PixelColour(tracer.context(), camera, ColumnOffset(i, job.width), y, job.samples);
            // Asked before the pixel is handed over, so on a stop this pixel is dropped and its
            // row never counts as done.
            if (const StopReason reason = stop.AfterPixel(); reason != StopReason::None) {
                return EndFor(reason);
            }
            outputs.Pixel(i, j, colour);
        }
        // The count includes rows below job.firstRow: starting at 5, the first call passes 6.
        if (!outputs.RowDone(k + 1)) {
            return RenderEnd::WriteFailed;
        }
    }
    return RenderEnd::Complete;
}
