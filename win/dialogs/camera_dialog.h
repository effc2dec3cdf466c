#pragma once

// The camera dialog 600 "Camera": the camera of the project's scene, its position, rotation
// and aspect ratio, written into the SCENE record as each field loses the focus, as the object
// dialogs write theirs. Opened with the address of the variable holding the scene's pointer;
// ends with 0 on "&OK" and "&Cancel", with -1 when that pointer is null.

#include "platform/win16/win16.h"

BOOL CAMERAPARAMPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
