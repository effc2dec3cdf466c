#pragma once

// The scenes of the spatial-index benchmarks: a field of random spheres resting on a tiled
// floor, seen from above at an angle, lit by one light. The field is the same 100 x 100 square
// for every count; the spheres shrink as their number grows, so that they cover about the same
// share of the floor and the pictures look alike.

#include <cstdint>

#include "core/scene/record_list.h"
#include "core/scene/records.h"

constexpr std::uint64_t SPHERE_FIELD_SEED = 16;

// The floor first, then `spheres` spheres (one in five a mirror), from the seed. The same
// count and seed give the same scene, bit for bit, on every machine.
SCENE* SphereField(RecordAllocator& alloc, int spheres, std::uint64_t seed = SPHERE_FIELD_SEED);
