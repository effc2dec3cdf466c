#pragma once

// The object parameter dialogs 700 "Sphere", 800 "Plane", 900 "Quadric", 1000 "Light" and 400
// "Objectparameter" (tubes): the numbers of one object, written into it as each field loses
// the focus. Opened with the address of the variable holding the object's pointer; ends with
// 0 on "&OK" and "&Cancel", with -1 when that pointer is null.

#include "platform/win16/win16.h"

BOOL OBJECTPARAMPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
