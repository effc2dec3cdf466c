#include <bit>
#include <cstdint>

#include "core/engine/texture.h"

namespace {

// A zero divisor leaves its axis unscaled, so the evaluation goes on with finite numbers. Sizes
// are mostly powers of two, which DivideBy scales by a multiplication.
double Scaled(double value, double divisor) {
    return divisor == 0.0 ? value : DivideBy(value, divisor);
}

// The rotation of the angles, as RotationOf gives it. Most layers turn nothing: for three +0
// angles the cosines are 1 and the sines +0 exactly, so that rotation needs no cos and sin on
// every hit (an angle of -0 has the sine -0 and goes the long way).
ROTATION RotationOfAngles(VECTOR angles) {
    const bool unturned = std::bit_cast<std::uint64_t>(angles.x) == 0 &&
                          std::bit_cast<std::uint64_t>(angles.y) == 0 &&
                          std::bit_cast<std::uint64_t>(angles.z) == 0;
    if (unturned) {
        return ROTATION{1.0, 0.0, 1.0, 0.0, 1.0, 0.0};
    }
    return RotationOf(angles.x, angles.y, angles.z);
}

}  // namespace

VECTOR TextureSpace(const TEX* layer, const ED_OBJ* object, VECTOR point) {
    // Offset, scale, then rotate; the object's own rotation takes no part.
    VECTOR d = VecAdd(point, layer->pos);
    d = VecSub(d, object->pos);
    d = VECTOR{Scaled(d.x, layer->size.x), Scaled(d.y, layer->size.y), Scaled(d.z, layer->size.z)};
    return Rotate(d, RotationOfAngles(layer->rot));
}

VECTOR DistortionSpace(const TEX* layer, VECTOR point) {
    // Scale, rotate, then offset, from the scene point itself.
    VECTOR q{Scaled(point.x, layer->dist_size.x), Scaled(point.y, layer->dist_size.y),
             Scaled(point.z, layer->dist_size.z)};
    q = Rotate(q, RotationOfAngles(layer->dist_rot));
    return VecAdd(q, layer->dist_pos);
}
