#pragma once

// Dialog 500 "Colortable": edits the stops of one colour table in place. Opened with the
// address of the table's head pointer (a layer's cols field); ends with 0 on "&OK" and
// "&Cancel", with -1 when the table is empty.

#include "core/scene/records.h"
#include "platform/win16/win16.h"

BOOL COLORPARAMPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// Writes the stop's r, g, b and a into fields 510, 511, 512 and 501 and marks the radio
// button of the dialog's mode.
void FillColorDialog(HWND dialog, const COL* stop);

// The table position under the mouse (dialog client coordinates) when the dialog's child
// window there is the band: x / (band client width - 5); 0 anywhere else.
double BandPosition(HWND dialog, int x, int y, int bandId);

// The screen rectangle the cursor is held in while a button is down on a band: from the
// band's client point (3, MARKER_TOP) to (strip client width - 2, band client height - 2).
RECT DragClipRect(HWND band, HWND strip);
