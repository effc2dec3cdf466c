#include "core/engine/texture.h"

namespace {

// A zero divisor leaves its axis unscaled, so the evaluation goes on with finite numbers.
double Scaled(double value, double divisor) { return divisor == 0.0 ? value : value / divisor; }

}  // namespace

VECTOR TextureSpace(const TEX* layer, const ED_OBJ* object, VECTOR point) {
    // Offset, scale, then rotate; the object's own rotation takes no part.
    VECTOR d = VecAdd(point, layer->pos);
    d = VecSub(d, object->pos);
    d = VECTOR{Scaled(d.x, layer->size.x), Scaled(d.y, layer->size.y), Scaled(d.z, layer->size.z)};
    return Rotate(d, layer->rot.x, layer->rot.y, layer->rot.z);
}

VECTOR DistortionSpace(const TEX* layer, VECTOR point) {
    // Scale, rotate, then offset, from the scene point itself.
    VECTOR q{Scaled(point.x, layer->dist_size.x), Scaled(point.y, layer->dist_size.y),
             Scaled(point.z, layer->dist_size.z)};
    q = Rotate(q, layer->dist_rot.x, layer->dist_rot.y, layer->dist_rot.z);
    return VecAdd(q, layer->dist_pos);
}
