#pragma once

// Dialog 100 "Distortion": edits the distortion of one texture layer in place. Opened with
// the address of a layer pointer (the texture dialog's shown layer); ends with 0 on "OK" and
// "Cancel", with -1 when that pointer is null. Only the distortion flags (bits 12 and 13 of
// func) and the distortion numbers change.

#include "platform/win16/win16.h"

BOOL NOISEPARAMPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
