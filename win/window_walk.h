#pragma once

// Walks over the top-level windows of one class, in the window manager's order: from the
// first window of the class (FindWindow) along GW_HWNDNEXT, comparing class names exactly.

#include "platform/win16/win16.h"

int CountClassWindows(const char* className);

// Sends the message to every window of the class in walk order, waiting for each.
void SendToClass(const char* className, UINT message, WPARAM wParam, LPARAM lParam);

// The same, limited to the windows that owner owns (GetParent): the project window tells only
// its own editors of scene changes, never those of another project.
void SendToOwnedClass(HWND owner, const char* className, UINT message, WPARAM wParam,
                      LPARAM lParam);
