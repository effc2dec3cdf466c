#pragma once

// A small program written against the Win16-style API alone: a window with a menu, a modal
// dialog with every kind of control, every drawing call, the common dialogs and a popup menu.
// The tests drive it end to end; lumo_win16_demo runs it on a desktop.

#include "platform/win16/win16.h"

// Menu commands and dialog controls of the demonstration.
enum : int {
    DEMO_DIALOG = 2001,
    DEMO_COLOUR = 2002,
    DEMO_OPEN = 2003,
    DEMO_EXIT = 2009,
    DEMO_GRID = 2010,
    DEMO_FRAME = 2011,
    DEMO_DRAW = 2020,
    DEMO_NAME = 701,
    DEMO_SHAPE = 702,
    DEMO_SMALL = 703,
    DEMO_LARGE = 704,
    DEMO_PREVIEW = 705,
    DEMO_BUMP = 706,
    DEMO_CANCEL = 707,
    DEMO_OK = 708,
    DEMO_TEMPLATE = 700,
};

// The window's state block: window word DEMO_HANDLE_WORD holds its memory handle, window long
// DEMO_STATE_LONG this pointer.
constexpr int DEMO_EXTRA_BYTES = 6;
constexpr int DEMO_HANDLE_WORD = 0;
constexpr int DEMO_STATE_LONG = 2;
struct DEMOSTATE {
    int clicks;
    POINT lastClick;
    BOOL grid;
    COLORREF colour;
    char name[64];
    int shape;  // Item data of the chosen combo box entry.
    BOOL large;
    int bumps;  // Passes of the held owner-drawn button.
    int dialogResult;
    char file[256];
};

int PASCAL DemoMain(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int show);
