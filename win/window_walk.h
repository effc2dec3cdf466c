#pragma once

// Walks over the top-level windows of one class, in the window manager's order: from the
// first window of the class (FindWindow) along GW_HWNDNEXT, comparing class names exactly.

#include <functional>

#include "platform/win16/win16.h"

// Whether hwnd is a window of the class (its name compared exactly).
bool IsWindowOfClass(HWND hwnd, const char* className);

int CountClassWindows(const char* className);

// Sends the message to every window of the class in walk order, waiting for each.
void SendToClass(const char* className, UINT message, WPARAM wParam, LPARAM lParam);

// The same, limited to the windows that owner owns (GetParent): the project window tells only
// its own editors of scene changes, never those of another project.
void SendToOwnedClass(HWND owner, const char* className, UINT message, WPARAM wParam,
                      LPARAM lParam);

// Visits every window of the class that owner owns, in walk order.
void ForEachOwnedWindow(HWND owner, const char* className, const std::function<void(HWND)>& visit);
