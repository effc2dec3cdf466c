#pragma once

// The first surface a ray meets in a list of objects, with the boolean operands of each
// object applied.

#include "core/engine/vector.h"
#include "core/scene/records.h"

// Distance limits of a hit: roots must lie strictly between MIN_DIST and MAX_DIST.
constexpr double MAX_DIST = 15000.0;
constexpr double MIN_DIST = 0.01;

// A miss has object null and distance MAX_DIST; its point is then meaningless.
struct HIT {
    ED_OBJ* object;
    double distance;
    VECTOR point;
};

// Tests every object of the list starting at head (following next); overwrites the scratch
// roots of every object it tests.
HIT NearestHit(RAY ray, ED_OBJ* head);
