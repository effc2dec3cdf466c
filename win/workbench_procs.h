#pragma once

// The window and dialog procedures that the libraries above the shell (editor, tracer,
// dialogs) hand to WINMAIN. The shell never links those libraries: the program's main() fills
// this table and WINMAIN registers and instantiates what it holds.
//
// A window procedure left null registers its class with DefWindowProc. A dialog procedure left
// null has no procedure instance, and start-up fails with its message, as it must in the
// program; tests that start a workbench without a dialog library use ShellOnlyProcs().

#include "platform/win16/win16.h"

struct WorkbenchProcs {
    WNDPROC editProc = nullptr;           // EDITPROC: class EditClass
    DLGPROC editFunctionsProc = nullptr;  // EDITFUNCTIONSPROC: the editor's tool strip
    WNDPROC traceProc = nullptr;          // TRACEWINPROC: class TraceClass
    DLGPROC objectParamProc = nullptr;    // OBJECTPARAMPROC: dialogs 400, 600 .. 1000
    DLGPROC textureParamProc = nullptr;   // TEXTUREPARAMPROC: dialog 200
    DLGPROC noiseParamProc = nullptr;     // NOISEPARAMPROC: dialog 100
    DLGPROC colorParamProc = nullptr;     // COLORPARAMPROC: dialog 500
    // CAMERAPARAMPROC: dialog 600, the editors' "&Camera"; without it the item does nothing.
    DLGPROC cameraParamProc = nullptr;
    // The project window's "&Render" (render_file/render_command.h); without it the item does
    // nothing.
    void (*renderToFile)(HWND project) = nullptr;
};

// A dialog procedure for a dialog whose library is not linked: it ends the dialog at once
// with -1, as a dialog opened without its record does.
BOOL StandInDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// No window procedures (DefWindowProc classes) and StandInDialogProc for the four dialogs:
// fill in the procedures of the libraries a test or a partial build has.
WorkbenchProcs ShellOnlyProcs();
