#pragma once

// Dialog 200 "Texture": edits the texture layers of one object in place, one layer shown at a
// time. Opened with the address of the object's tex field; ends with 0 on "&OK" and
// "&Cancel", with -1 when the object has no layer.

#include "core/scene/records.h"
#include "platform/win16/win16.h"

BOOL TEXTUREPARAMPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// Writes every number of the layer into its field, marks "Color", fills the function list
// anew and selects the entry whose item data is the layer's function code (none when no
// entry carries it).
void FillTextureDialog(HWND dialog, const TEX* layer);
