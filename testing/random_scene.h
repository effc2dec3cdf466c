#pragma once

// Large seeded scenes for the tests and benchmarks of big scenes: the same seed gives the same
// records, on every run and machine (the numbers come from std::mt19937, whose sequence the
// language fixes, scaled by our own arithmetic).
//
// Every object is made as the workbench makes one: one texture layer with one colour stop, so
// a scene of N objects holds 3N + 3 records (with its two lights and the header) plus the
// quadric blocks and the operands of the mixed scenes.

#include "core/scene/record_list.h"
#include "core/scene/records.h"

enum class SceneMix {
    // Spheres of random size, colour and texture inside the editor's grid box, and one floor
    // plane: what a user's big scene of "random spheres" looks like.
    Spheres,
    // Every kind the editor draws: spheres, planes, tubes and quadrics at random rotations,
    // AND and AND NOT operands, linked objects, marked records.
    AllKinds,
};

// The scene with `objects` top-level objects and two lights, or null when the allocator
// failed (everything made so far is released again).
SCENE* RandomScene(RecordAllocator& alloc, int objects, unsigned seed,
                   SceneMix mix = SceneMix::Spheres);
