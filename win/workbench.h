#pragma once

// The program-wide resources of the workbench. WINMAIN (through StartWorkbench, winmain.h)
// acquires them once before the project window opens and EndWorkbench releases them at exit;
// every window and dialog procedure reads them through Workbench().

#include "platform/win16/win16.h"

// The twelve tool-strip bitmaps, in the order of the strip's buttons 307 .. 318.
constexpr int STRIP_BITMAP_COUNT = 12;
inline constexpr const char* STRIP_BITMAP_NAMES[STRIP_BITMAP_COUNT] = {
    "ED_ROT_XP", "ED_ROT_XN", "ED_ROT_YP", "ED_ROT_YN", "ED_ROT_ZP", "ED_ROT_ZN",
    "ED_MOV_L",  "ED_MOV_R",  "ED_MOV_U",  "ED_MOV_D",  "ED_MOV_I",  "ED_MOV_O",
};

struct WorkbenchResources {
    HINSTANCE hInst = 0;

    // Procedure instances of the four parameter dialogs (the editor makes its own for the
    // tool strip, one per editor window).
    DLGPROC lpfnObjectParamProc = nullptr;
    DLGPROC lpfnTextureParamProc = nullptr;
    DLGPROC lpfnNoiseParamProc = nullptr;
    DLGPROC lpfnColorParamProc = nullptr;
    DLGPROC lpfnCameraParamProc = nullptr;         // null when the program has no camera dialog
    void (*renderToFile)(HWND project) = nullptr;  // "&Render"; null without it

    HBRUSH hbrEditor = 0;  // RGB(130, 130, 130): editor background, EditClass brush
    HBRUSH hbrStrip = 0;   // RGB(170, 170, 170): tool strip face, colour-marker fill

    // Solid pens one pixel wide.
    HPEN hpenGrid = 0;        // RGB(50, 50, 50)
    HPEN hpenObject = 0;      // RGB(100, 100, 100)
    HPEN hpenMarked = 0;      // RGB(180, 180, 180)
    HPEN hpenWhite = 0;       // RGB(255, 255, 255)
    HPEN hpenLight = 0;       // RGB(255, 255, 0)
    HPEN hpenOperand = 0;     // RGB(255, 0, 0)
    HPEN hpenAndOperand = 0;  // RGB(0, 255, 255)

    // ED_ROT_XP .. ED_MOV_O, loaded by name; index = button id - IDC_STRIP_FIRST_BUTTON.
    HBITMAP bitmaps[STRIP_BITMAP_COUNT] = {};

    // The noise lattice block (LATTICE_SIZE bytes, all of it lattice content); its handle
    // lives here because the block has no room for it.
    HGLOBAL hLattice = 0;

    // The editor windows' keys (EditAccelerators) and the hook through which the loops of
    // modal dialogs offer their messages to them (accelerators.h).
    HACCEL hAccelEditor = 0;
    HHOOK hAcceleratorFilter = 0;
};

// The one set of shared resources of this process. It is global because every window class
// and dialog of the workbench draws with the same pens, brushes and bitmaps and opens the same
// dialog procedure instances; only StartWorkbench and EndWorkbench change it.
WorkbenchResources& Workbench();

// The bitmap of a tool-strip button (IDC_STRIP_ROT_XP .. IDC_STRIP_MOV_O), 0 for other ids.
HBITMAP StripBitmap(int buttonId);
