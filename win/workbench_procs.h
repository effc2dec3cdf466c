#pragma once

// The window and dialog procedures that the libraries above the shell (editor, tracer,
// dialogs) hand to WINMAIN. The shell never links those libraries: the program's main() fills
// this table and WINMAIN registers and instantiates what it holds.

#include "platform/win16/win16.h"

struct WorkbenchProcs {
    WNDPROC editProc = nullptr;             // EDITPROC: class EditClass
    DLGPROC editFunctionsProc = nullptr;    // EDITFUNCTIONSPROC: the editor's tool strip
    WNDPROC traceProc = nullptr;            // TRACEWINPROC: class TraceClass
    DLGPROC objectParamProc = nullptr;      // OBJECTPARAMPROC: dialogs 400, 600 .. 1000
    DLGPROC textureParamProc = nullptr;     // TEXTUREPARAMPROC: dialog 200
    DLGPROC noiseParamProc = nullptr;       // NOISEPARAMPROC: dialog 100
    DLGPROC colorParamProc = nullptr;       // COLORPARAMPROC: dialog 500
};
