#include "core/engine/vector.h"

RAY CameraRayThrough(double x, double y, int W, const SCENE* scene, double aspect) {
    // The focal distance is the picture width; the aspect ratio scales the vertical offset.
    VECTOR d = Normalize(VECTOR{x, y * aspect, static_cast<double>(W)});
    d = Rotate(d, scene->cam_rot.x, scene->cam_rot.y, scene->cam_rot.z);
    return RAY{scene->cam_pos, d};
}

RAY CameraRay(int x, int y, int W, const SCENE* scene, double aspect) {
    // Whole offsets are exact as doubles, so this is the same ray to the last bit.
    return CameraRayThrough(x, y, W, scene, aspect);
}

RAY CameraRay(int x, int y, int W, const SCENE* scene) {
    return CameraRay(x, y, W, scene, scene->aspect);
}
