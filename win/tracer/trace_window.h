#pragma once

// The tracer window (class TraceClass): traces the project's scene into its client area one
// line per CMD_NEXT_LINE, keeps the picture off screen, and saves it as a TGA file. Its menu
// (TraceMenuClass) has Trace (CMD_TRACE), Stop, Save as TGA and Close.

#include "platform/win16/win16.h"

LRESULT TRACEWINPROC(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
