/*
 * Traces one ray for a pixel, or averages a grid of them, keeping no state between calls.
 */
#include "render/pixel_samples.h"

#include "core/engine/trace.h"

VECTOR PixelColour(const TraceContext& context, const PictureCamera& camera, int x, int y,
                   int samples) {
    if (samples <= 1) {
        // Whole offsets give CameraRay's ray.
        return Trace(CameraRayThrough(x, y, camera), 0, context);
    }
    VECTOR sum{0.0, 0.0, 0.0};
    for (int row = 0; row < samples; ++row) {
        // With samples 2 the offsets are -0.25 and 0.25, so no ray lies on the pixel's edge.
        const double dy = (row + 0.5) / samples - 0.5;
        for (int column = 0; column < samples; ++column) {
            const double dx = (column + 0.5) / samples - 0.5;
            const RAY ray = CameraRayThrough(x + dx, y + dy, camera);
            sum = VecAdd(sum, Trace(ray, 0, context));
        }
    }
    // Multiplied as double, so a large samples cannot overflow int.
    const double count = static_cast<double>(samples) * samples;
    return VECTOR{sum.x / count, sum.y / count, sum.z / count};
}
