#include "core/engine/colour_table.h"
#include "core/engine/noise.h"
#include "core/engine/texture.h"

namespace {

// The layer that shades an object without layers: the creation defaults of a new layer with
// one opaque white stop. Read-only.
const COL DEFAULT_STOP{nullptr, nullptr, 0, 0.5, 255.0, 255.0, 255.0, 0.0};
const TEX DEFAULT_LAYER{
    nullptr,
    nullptr,
    0,
    FUNC_MONOCHROME,
    const_cast<COL*>(&DEFAULT_STOP),
    VECTOR{0, 0, 0},  // pos
    VECTOR{0, 0, 0},  // rot
    VECTOR{1, 1, 1},  // size
    0.2,              // ambient
    0.8,              // diffuse
    0.5,              // wideness
    0.25,             // phong
    0.06,             // ph_wide
    0.0,              // reflection
    0.0,              // refraction
    VECTOR{0, 0, 0},  // dist_pos
    VECTOR{0, 0, 0},  // dist_rot
    VECTOR{1, 1, 1},  // dist_size
    1.0,              // dist_factor
    20.0,             // turb_depth
};

}  // namespace

const TEX* HeadLayer(const ED_OBJ* object) {
    return object->tex != nullptr ? object->tex : &DEFAULT_LAYER;
}

// Everything it calls is inlined into it (the texture space, the function values, the colour
// table), so the point goes from step to step in registers instead of through the stack: it
// runs for every hit.
[[gnu::flatten]] COL EvalTexture(HIT hit) {
    const TEX* layer = HeadLayer(hit.object);
    const std::uint16_t code = FuncCode(layer->func);
    // "Monochrome", the normal modifiers and unknown codes give one value wherever the point
    // is: neither its texture space nor its distortion are worked out.
    if (!FunctionReadsPoint(code)) {
        return ColorAt(layer->cols, FunctionValue(code, VECTOR{0, 0, 0}));
    }
    VECTOR p = TextureSpace(layer, hit.object, hit.point);
    if ((layer->func & (DIST_NOISE | DIST_TURB)) != 0) {
        VECTOR q = DistortionSpace(layer, hit.point);
        // Noise wins when both distortions are asked for.
        double d = (layer->func & DIST_NOISE) != 0
                       ? Noise(q) * layer->dist_factor
                       : Turbulence(q, layer->turb_depth) * layer->dist_factor;
        // Push the point away from the texture origin by the factor 1 + d.
        p = VecAdd(p, VecScale(p, d));
    }
    double v = FunctionValue(code, p);
    return ColorAt(layer->cols, v);
}
