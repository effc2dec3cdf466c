#pragma once

// The tracer window's off-screen picture.

#include "platform/win16/win16.h"
#include "win/tracer/trace_state.h"

// Gives memDC a new picture bitmap of width x height, compatible with hwnd's display, and
// deletes the one it held. When the bitmap cannot be made the context keeps its old one
// (message "CreateCompatibleBitmap failed !", caption "SetPicBuffer"); when it cannot be
// selected (memDC is no memory context) the message is "No old_bm at old_bm = SelectObject(
// New_hdc, New_BM )" and the new bitmap is deleted.
void SetPicBuffer(HWND hwnd, HDC memDC, int width, int height);

// Fills the rectangle (0, 0, width, height) of memDC with brush.
void FillBlack(HDC memDC, int width, int height, HBRUSH brush);

// Makes the state's picture a new black one of hwnd's client size (width and height with it),
// and has the window repainted.
void NewClientSizedPicture(HWND hwnd, TRACESTATE* state);

// Deletes memDC together with the picture bitmap selected into it.
void DeletePicture(HDC memDC);
