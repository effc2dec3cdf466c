#include "core/engine/vector.h"

RAY CameraRay(int x, int y, int W, const SCENE* scene, double aspect) {
    // The focal distance is the picture width; the aspect ratio scales the vertical offset.
    VECTOR d = Normalize(VECTOR{static_cast<double>(x), y * aspect, static_cast<double>(W)});
    d = Rotate(d, scene->cam_rot.x, scene->cam_rot.y, scene->cam_rot.z);
    return RAY{scene->cam_pos, d};
}

RAY CameraRay(int x, int y, int W, const SCENE* scene) {
    return CameraRay(x, y, W, scene, scene->aspect);
}
