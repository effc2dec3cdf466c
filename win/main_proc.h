#pragma once

// The project window's procedure (class MainClass).

#include "platform/win16/win16.h"

LRESULT MAINPROC(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
