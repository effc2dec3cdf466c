#include "core/engine/noise.h"
#include "core/engine/primitive.h"
#include "core/engine/shading.h"
#include "core/engine/texture.h"

VECTOR SurfaceNormal(HIT hit) {
    const ED_OBJ* o = hit.object;
    VECTOR x = hit.point;
    const PRIMITIVE* primitive = PrimitiveOf(o->type);
    VECTOR n;
    // Nothing else can be hit, but should it be asked, such an object has no normal.
    if (primitive == nullptr || !primitive->normal(o, VecSub(x, o->pos), &n)) {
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
