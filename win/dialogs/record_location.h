#pragma once

// Where a parameter dialog finds its record: the lParam of WM_INITDIALOG is the address of the
// caller's pointer to the record (the object, the head of a layer list, the shown layer, the
// head of a colour table), so that the dialog can replace the record the caller sees.

#include "platform/win16/win16.h"

// The location carried by lParam. When it or the record it points to is missing the dialog
// cannot work: it shows failure (caption "ERROR", system-modal), ends with -1 and gets null.
template <class T>
T** RecordLocation(HWND dialog, LPARAM lParam, const char* failure) {
    T** location = reinterpret_cast<T**>(lParam);
    if (location && *location) return location;
    MessageBox(0, failure, "ERROR", MB_OK | MB_SYSTEMMODAL);
    EndDialog(dialog, -1);
    return nullptr;
}
