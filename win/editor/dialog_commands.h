#pragma once

// The editor's ways to the parameter dialogs: "&Parameter", "&Texture", "&Camera" and the
// double click.
// Every dialog runs inside the record-dialog guard, so that no window frees or moves the
// records it edits while it is open. What a dialog changed, with the dialogs opened from it,
// is one step of the project's history once it has closed.

#include <cstdint>

#include "platform/win16/win16.h"
#include "win/editor/editor_state.h"

// The object dialog of a type code (operation bits cleared): sphere 700, plane 800, quadric
// 900, light 1000; tubes and any other code get 400, the general dialog of position,
// rotation and size.
int ObjectDialogId(std::uint16_t typeCode);

void ParameterCommand(HWND hwnd);
void TextureCommand(HWND hwnd);
// "&Camera": the camera dialog 600 on the project's scene, one step like the others.
void CameraCommand(HWND hwnd);
void OnDoubleClick(HWND hwnd, EDITSTATE& state, int x, int y);
