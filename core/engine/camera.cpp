#include "core/engine/vector.h"

PictureCamera CameraOf(const SCENE* scene, int W, double aspect) {
    return PictureCamera{scene->cam_pos,
                         RotationOf(scene->cam_rot.x, scene->cam_rot.y, scene->cam_rot.z), W,
                         aspect};
}

RAY CameraRayThrough(double x, double y, const PictureCamera& camera) {
    // The focal distance is the picture width; the aspect ratio scales the vertical offset.
    VECTOR d = Normalize(VECTOR{x, y * camera.aspect, static_cast<double>(camera.W)});
    return RAY{camera.pos, Rotate(d, camera.rotation)};
}

RAY CameraRayThrough(double x, double y, int W, const SCENE* scene, double aspect) {
    return CameraRayThrough(x, y, CameraOf(scene, W, aspect));
}

RAY CameraRay(int x, int y, int W, const SCENE* scene, double aspect) {
    // Whole offsets are exact as doubles, so this is the same ray to the last bit.
    return CameraRayThrough(x, y, W, scene, aspect);
}

RAY CameraRay(int x, int y, int W, const SCENE* scene) {
    return CameraRay(x, y, W, scene, scene->aspect);
}
