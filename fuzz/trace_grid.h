#pragma once

// Tracing what a reader delivered, as lumo traces a picture: a small grid of primary rays from
// the camera, every colour turned into picture bytes. Each ray is traced twice, with the plain
// search and through the spatial index lumo builds, which must give the same colour to the
// bit; a difference adds a line to *faults. Records that are not a scene are traced
// in a small scene made around them (the default camera and one white light): an object on
// its own, a texture list on a ball, a colour table as the stripes of a ball. The records are
// lent to that scene and handed back as they were, apart from the scratch roots of the
// objects, which tracing writes.

#include "core/scene/records.h"
#include "fuzz/record_compare.h"

// Columns and rows of the grid.
constexpr int TRACE_GRID_WIDTH = 4;
constexpr int TRACE_GRID_HEIGHT = 3;

void TraceScene(SCENE* scene, Faults* faults);
void TraceObject(ED_OBJ* object, Faults* faults);
void TraceTextureList(TEX* first, Faults* faults);
void TraceColourList(COL* first, Faults* faults);
