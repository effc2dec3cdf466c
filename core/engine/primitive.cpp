#include "core/engine/primitive.h"

#include "core/engine/primitive_plane.h"
#include "core/engine/primitive_quadric.h"
#include "core/engine/primitive_sphere.h"
#include "core/engine/primitive_tube.h"

// By type code (records.h). Code 0 and lights (5) are no primitives; a new primitive takes a
// code of its own and its entry here.
const PRIMITIVE* const PRIMITIVE_TABLE[PRIMITIVE_CODES] = {
    nullptr, &SPHERE_PRIMITIVE, &PLANE_PRIMITIVE, &QUADRIC_PRIMITIVE, &TUBE_PRIMITIVE, nullptr};
