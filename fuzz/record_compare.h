#pragma once

// Field-by-field comparison of two record trees: what was read from a file against what was
// read back after writing it. Every pointer must be set in both or in neither; texture and
// colour lists come back in the same order. Through a binary file every value field must
// agree bit for bit (a NaN read must come back as the same NaN) and object lists come back
// reversed (every binary read reverses them). Through a text, object lists keep their order,
// the fields a text does not hold (the editor mark and the scratch roots) are passed over,
// and a NaN comes back as a NaN (a text writes every NaN as .nan). On the way both trees'
// lists are checked for sound links (the first record's prev null, every next's prev pointing
// back). Each disagreement adds one line to *faults, naming the field by its path, e.g.
// "objects[2].tex[0].cols[1].r".

#include <string>
#include <vector>

#include "core/scene/records.h"

using Faults = std::vector<std::string>;

// The form the records went through.
enum class ReadBack { Binary, Text };

void CompareScenes(const SCENE& read, const SCENE& readBack, ReadBack form, Faults* faults);
void CompareObjects(const ED_OBJ& read, const ED_OBJ& readBack, ReadBack form, Faults* faults);
void CompareTextureLists(const TEX* read, const TEX* readBack, ReadBack form, Faults* faults);
void CompareColourLists(const COL* read, const COL* readBack, ReadBack form, Faults* faults);
