#pragma once

// Creation defaults of the scene records. They set the record's own fields only: they never
// allocate, and leave next, prev and hmem to the list operations and the allocator.

#include <cstdint>

#include "core/scene/records.h"

// Camera at (0, 0, -100) looking along +z, no rotation, aspect 1.3, no objects, no lights.
void SetSceneDefaults(SCENE* scene);

// Monochrome, no distortion, no colours; ambient 0.2, diffuse 0.8, wideness 0.5, phong 0.25,
// ph_wide 0.06, no reflection; unit texture and distortion scale, factor 1, depth 20.
void SetTexDefaults(TEX* tex);

// The cylinder y^2 + z^2 = 1 around the X axis.
void SetQuadricDefaults(QUADRIC* quadric);

// Every field zero or null except type and size: (1, 1, 1), or the upward normal (0, 1, 0)
// for a plane. The texture list and the quadric block stay null: the caller adds them.
void SetObjectDefaults(ED_OBJ* object, std::uint16_t type);

// Opaque white at the given position of a colour table.
void SetColDefaults(COL* col, double pos);
