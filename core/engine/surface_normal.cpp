#include "core/engine/noise.h"
#include "core/engine/shading.h"
#include "core/engine/texture.h"

namespace {

VECTOR GeometricNormal(const ED_OBJ* o, VECTOR v, bool* known) {
    *known = true;
    switch (TypeCode(o->type)) {
        case TYPE_SPHERE:
            return v;
        case TYPE_PLANE:
            return o->size;
        case TYPE_QUADRIC: {
            const QUADRIC* q = o->quadric;
            if (q == nullptr) {
                break;
            }
            // 2 M V + 4 G: the linear terms enter with +4.
            return VECTOR{2 * (q->a * v.x + q->d * v.y + q->f * v.z + 2 * q->g),
                          2 * (q->b * v.y + q->d * v.x + q->e * v.z + 2 * q->h),
                          2 * (q->c * v.z + q->e * v.y + q->f * v.x + 2 * q->j)};
        }
        case TYPE_TUBE: {
            double ry = o->size.y;
            double rz = o->size.z;
            return VecMul(VecScale(v, 2.0), VECTOR{0, 1 / (ry * ry), 1 / (rz * rz)});
        }
        default:
            break;
    }
    *known = false;
    return VECTOR{0, 0, 0};
}

}  // namespace

VECTOR SurfaceNormal(HIT hit) {
    const ED_OBJ* o = hit.object;
    VECTOR x = hit.point;
    bool known = false;
    VECTOR n = GeometricNormal(o, VecSub(x, o->pos), &known);
    // Nothing else can be hit, but should it be asked, such an object has no normal.
    if (!known) {
        return VECTOR{0, 0, 0};
    }
    n = Normalize(n);
    const TEX* layer = HeadLayer(o);
    switch (FuncCode(layer->func)) {
        case FUNC_DNOISE:
            // The noise vector replaces the normal as it comes, not normalised.
            return DNoise(TextureSpace(layer, o, x));
        case FUNC_WAVES:
            return WavesNormal(TextureSpace(layer, o, x), n);
        default:
            return n;
    }
}
