#pragma once

// Colour tables: a list of stops (COL records following next) that turns a value into a colour
// and a transparency.

#include "core/scene/records.h"

// The colour the table starting at first shows at v (clamped to 0..1; NaN counts as 1). An
// empty table gives opaque black. The list order is followed; the table need not be sorted.
// A result that is a stop itself is returned with all its fields; an interpolated one has pos
// 0 and null links.
COL ColorAt(const COL* first, double v);
