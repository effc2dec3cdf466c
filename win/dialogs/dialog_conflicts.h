#pragma once

// Several parameter dialogs can be open at once (each editor window opens its own), and two
// of them may show the same records. A dialog that is about to free records (a texture list
// replaced by "&Load" or "New", a colour table replaced by "&Load", a stop deleted) first asks
// whether another open dialog still shows them; if so it refuses with ShowParameterDialogOpen
// (record_dialog_guard.h), as the editors and the project window do, and changes nothing.
// Dialogs opened from the asking dialog itself are closed by then (they are modal to it), and
// the dialogs it was opened from never show what it frees.

#include "core/scene/records.h"
#include "platform/win16/win16.h"

// True when a colour dialog other than self edits the table whose head is at *table.
bool ColourTableShownElsewhere(HWND self, COL** table);

// True when a colour dialog other than self edits the table of the layer first or of one
// after it.
bool ColourDialogOnLayerOf(HWND self, const TEX* first);

// True when a texture dialog other than self edits the list at *list, or a colour dialog
// other than self edits the table of one of its layers.
bool TextureListShownElsewhere(HWND self, TEX** list);
