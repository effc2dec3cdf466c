#pragma once

// The boxes of the spatial index: for each sphere and tube a box that every root the
// intersection can compute for an indexed ray lies well inside, whatever the rounding.

#include <cmath>

#include "core/engine/object_index.h"
#include "core/scene/records.h"

// Rays the index serves have a finite origin and a finite direction whose squared length is
// within UNIT_TOLERANCE of 1 (every direction the engine builds is within a few units of the
// last place of 1e-16); all others take the plain search.
constexpr double UNIT_TOLERANCE = 0x1.0p-44;

inline bool IndexServes(RAY ray) {
    const bool finite = std::isfinite(ray.o.x) && std::isfinite(ray.o.y) &&
                        std::isfinite(ray.o.z) && std::isfinite(ray.d.x) &&
                        std::isfinite(ray.d.y) && std::isfinite(ray.d.z);
    const double sq = ray.d.x * ray.d.x + ray.d.y * ray.d.y + ray.d.z * ray.d.z;
    return finite && std::fabs(sq - 1) <= UNIT_TOLERANCE;
}

// The box of a sphere or tube, or false when the object has none (planes, quadrics, other
// codes, and spheres and tubes whose numbers are not finite or whose squares overflow): such
// objects are tested for every ray.
bool ObjectBox(const ED_OBJ* object, ObjectIndex::Box* box);
