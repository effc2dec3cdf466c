/*
 * Supplies a procedure table that lets start-up succeed without the dialog libraries: its four
 * dialogs end themselves on WM_INITDIALOG, before any input.
 */
#include "win/workbench_procs.h"

BOOL StandInDialogProc(HWND dialog, UINT message, WPARAM, LPARAM) {
    if (message != WM_INITDIALOG) return FALSE;
    EndDialog(dialog, -1);
    return TRUE;
}

WorkbenchProcs ShellOnlyProcs() {
    WorkbenchProcs procs;
    procs.objectParamProc = StandInDialogProc;
    procs.textureParamProc = StandInDialogProc;
    procs.noiseParamProc = StandInDialogProc;
    procs.colorParamProc = StandInDialogProc;
    return procs;
}
