#pragma once

// Deep copies of scenes, so that several traces can run at once, each over its own copy
// (the engine keeps scratch roots in the objects).

#include "core/scene/record_list.h"
#include "core/scene/records.h"

// A copy of the scene with every object, light, child list, quadric block, texture layer and
// colour entry, each list in the same order. hmem is the allocator's value of each new record.
// Null when the allocator fails; everything copied so far is released then.
SCENE* CloneScene(RecordAllocator& alloc, const SCENE* scene);

// The same for one object with everything it owns; the copy is in no list.
ED_OBJ* CloneObject(RecordAllocator& alloc, const ED_OBJ* object);

// Copies of a texture list (every layer with its colour table) and of a colour table, in the
// same order; null when the allocator fails (everything copied so far is released then) or
// when the list is empty.
TEX* CloneTextureList(RecordAllocator& alloc, const TEX* first);
COL* CloneColourList(RecordAllocator& alloc, const COL* first);
