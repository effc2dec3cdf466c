#pragma once

// The project window's "&Render": dialog 1100 asks for the picture's width, height,
// antialiasing and file, then the scene renders to that file in the background (FileRender) while
// dialog 1200 shows the lines done and the time left, and "&Stop" ends it with a picture lumo -c
// continues. A render that fails is reported in an error box with the render's own message.
//
// The picture's record names the scene file and its hash, which lumo -c checks. Reading a binary
// scene file reverses its object lists and the order changes pixels, so only the scene as it was
// opened from a binary file is that file's scene: Save writes the lists in another order, and the
// text form is hashed as text. A scene made by New, read from the text form, or changed since
// Open is therefore refused with RENDER_NEEDS_OPENED_SCENE rather than rendered under a name that
// is not its own.

#include "platform/win16/win16.h"

inline constexpr const char* RENDER_NEEDS_OPENED_SCENE =
    "Render to file renders the scene as it was opened from its scene file (.sc).\n"
    "Save the scene and open that file again first.";

void RenderToFileCommand(HWND project);

// The dialog procedures of dialogs 1100 and 1200.
BOOL RENDERFILEPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
BOOL RENDERPROGRESSPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
