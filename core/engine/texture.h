#pragma once

// Procedural textures: the mapping of a surface point into a layer's texture space, the
// distortion, the twelve texture functions, the "Waves" normal and the colour of a hit.

#include <cstdint>

#include "core/engine/nearest_hit.h"
#include "core/engine/vector.h"
#include "core/scene/records.h"

// The layer that shades an object: its first layer, or, for an object without any layer, a
// fixed default layer (the creation defaults) with one opaque white stop. Never null.
const TEX* HeadLayer(const ED_OBJ* object);

// Colour and transparency of the hit object's head layer at the hit point.
COL EvalTexture(HIT hit);

// The point in the layer's texture space: offset, scale, then rotate. A zero size component
// leaves that axis unscaled.
VECTOR TextureSpace(const TEX* layer, const ED_OBJ* object, VECTOR point);

// The point in the distortion's own space: the scene point scaled by dist_size (a zero
// component leaves that axis unscaled), rotated by dist_rot, then offset by dist_pos.
VECTOR DistortionSpace(const TEX* layer, VECTOR point);

// The value a function code (flags cleared) gives at texture-space point p; 1.0 for unknown
// codes.
double FunctionValue(std::uint16_t code, VECTOR p);
// Whether FunctionValue(code, p) depends on p: false for "Monochrome", "DNoise", "Waves" and
// unknown codes, whose value is 1.0 everywhere.
bool FunctionReadsPoint(std::uint16_t code);

// Escape count of the point (p.x + i p.z) over 150, in (0, 1].
double MandelbrotValue(VECTOR p);

// The normal n bent by the "Waves" ripple at texture-space point p, unit length.
VECTOR WavesNormal(VECTOR p, VECTOR n);
