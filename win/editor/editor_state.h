#pragma once

// EDITSTATE: the per-window state block of an editor window (see state_block.h). The tool
// strip reaches it through its parent's window long.

#include "core/scene/records.h"
#include "platform/win16/win16.h"
#include "win/state_block.h"

// Bits of EDITSTATE::options.
constexpr WORD OPT_ZDIV = 0x01;     // perspective division
constexpr WORD OPT_GRID = 0x02;     // draw the grid box
constexpr WORD OPT_DBLBUF = 0x04;   // paint through an off-screen bitmap
constexpr WORD PEND_AND = 0x40;     // "a AND b" waits for its second click
constexpr WORD PEND_ANDNOT = 0x80;  // "a AND NOT b" waits for its second click

// A new editor divides by depth, shows the grid and double-buffers; the option menu items
// carry check marks from the start, so the grid is on to make the "&Grid" mark tell the truth.
constexpr WORD INITIAL_OPTIONS = OPT_ZDIV | OPT_GRID | OPT_DBLBUF;

constexpr VECTOR INITIAL_VIEW_POS = {0, 0, -200};

struct EDITSTATE {
    WORD options;
    RECT area;        // drawing area: (0, 0, client width, client height - strip height)
    VECTOR viewRot;   // view rotation in degrees, about X, then Y, then Z
    VECTOR viewPos;   // the eye; viewPos.z is also the view distance of the drag mapping
    SCENE* scene;     // the project's scene, null while none is attached
    POINT lastMouse;  // client position of the last mouse-down or drag step
    DLGPROC stripProc;
    HWND hwndStrip;  // the tool strip (dialog 300), 0 when it could not be created
};

// The block of an editor window (or of the editor that is the parent of a tool strip when
// called with GetParent(strip)); null before WM_CREATE stored it.
inline EDITSTATE* EditStateOf(HWND editor) { return StateBlockOf<EDITSTATE>(editor); }
