#pragma once

// The selection shared by every editor window of the program, and the mark bits in the
// records.
//
// SelectedObject is the one object the drag and the dialog commands act on; picking in any
// editor changes it for all of them, and the object dialogs receive its address, so it is
// program-wide state rather than part of one window's EDITSTATE. The mark bit (bit 0 of
// ED_OBJ::flags) lives in the records and is therefore seen by every editor showing the scene.

#include "core/scene/records.h"

// The program's selection; null when nothing is selected.
ED_OBJ*& SelectedObject();

inline bool IsMarked(const ED_OBJ* object) { return (object->flags & FLAG_MARKED) != 0; }
inline void SetMark(ED_OBJ* object) { object->flags |= FLAG_MARKED; }
inline void ClearMark(ED_OBJ* object) { object->flags &= ~FLAG_MARKED; }

// Clears the mark of every top-level object, of every object in their operand and linked
// lists, and of every light. Deeper lists are not visited. A null scene is left alone.
void ClearMarks(SCENE* scene);
