#pragma once

// Small operations on the stops of a colour table that the colour dialog's mouse handling and
// painting share.

#include "core/scene/records.h"

// The last stop, in list order, with pos - v < 0.05; null when none qualifies. The difference
// is deliberately not absolute: a press anywhere to the right of a stop, or less than 0.05 to
// its left, picks it.
COL* PickStop(COL* table, double v);

int CountStops(const COL* table);

// The low 8 bits of the truncated value, as a colour channel: 300 gives 44, -1 gives 255.
// A value that is not a number or infinite gives 0.
int LowByte(double value);
