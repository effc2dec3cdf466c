#pragma once

// The layer the texture dialog adds with ">>" and "New": the default values and one opaque
// white stop at 0.5. It is made complete, in no list, before anything else changes, so that a
// failed allocation leaves the object's layers exactly as they were.

#include "core/scene/records.h"

// A new layer in no list, or null after the allocation messages were shown.
TEX* MakeNewLayer();
