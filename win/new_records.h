#pragma once

// New records of the workbench with their creation defaults: objects, texture layers and
// colour-table stops. Each failure shows its message (after the allocator's own) and returns
// null, leaving the list it was asked to extend as it was.

#include <cstdint>

#include "core/scene/record_list.h"
#include "core/scene/records.h"

// A new object of the given type code at the head of *head: size (1, 1, 1) (a plane: normal
// (0, 1, 0)), one default texture layer with one opaque white stop at 0.5, and for a quadric
// (type 3) a QUADRIC block with the default coefficients. Failure: "No memory for new object !"
// and nothing half-made stays in the list.
ED_OBJ* NewObject(ED_OBJ** head, std::uint16_t type, RecordAllocator& alloc);
ED_OBJ* NewObject(ED_OBJ** head, std::uint16_t type);

// A new layer at the head of *head holding every field of value except next, prev and hmem
// (value.cols is copied as it is: pass null for a layer without stops). Failure:
// "No memory for new texture !".
TEX* NewTexture(TEX** head, const TEX& value, RecordAllocator& alloc);
TEX* NewTexture(TEX** head, const TEX& value);

// The layer values a new object's first layer and the texture dialog's new layers get.
TEX DefaultTexture();

// Adds a stop at p to the table at *head with the colour the table shows there: opaque white
// in an empty table, the neighbour's colour at either end, the interpolated colour between two
// stops. It goes after the last stop whose pos is less than p, so in front of equal ones.
// Failure: "No memory for new color !" and the table is unchanged.
COL* InsertStop(COL** head, double p, RecordAllocator& alloc);
COL* InsertStop(COL** head, double p);
