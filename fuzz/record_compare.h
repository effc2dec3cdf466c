#pragma once

// Field-by-field comparison of two record trees: what was read from a file against what was
// read back after writing it. Every value field must agree bit for bit (a NaN read must come
// back as the same NaN), every pointer must be set in both or in neither, object lists come
// back in reverse order (every read reverses them) and texture and colour lists in the same
// order. On the way both trees' lists are checked for sound links (the first record's prev
// null, every next's prev pointing back). Each disagreement adds one line to *faults, naming
// the field by its path, e.g. "objects[2].tex[0].cols[1].r".

#include <string>
#include <vector>

#include "core/scene/records.h"

using Faults = std::vector<std::string>;

void CompareScenes(const SCENE& read, const SCENE& readBack, Faults* faults);
void CompareObjects(const ED_OBJ& read, const ED_OBJ& readBack, Faults* faults);
void CompareTextureLists(const TEX* read, const TEX* readBack, Faults* faults);
void CompareColourLists(const COL* read, const COL* readBack, Faults* faults);
