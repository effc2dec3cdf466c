#pragma once

// Reading a binary file puts every object list in the reverse of its order in the file, and
// writing keeps the order in memory. A converter that must give the same scene in memory
// whichever form is read reverses the object lists between reading one form and writing the
// other.

#include "core/scene/records.h"

// Reverses the object list, the light list and every child list below them. Texture lists
// and colour tables keep their order, as they do in every file.
void ReverseObjectLists(SCENE* scene);
// The same for the child lists of one object and every list below them.
void ReverseChildLists(ED_OBJ* object);
