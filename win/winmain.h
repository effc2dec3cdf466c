#pragma once

// The workbench's entry.
//
// WINMAIN = StartWorkbench + message loop + EndWorkbench. Tests (of this folder and of the
// editor, dialogs and tracer) start a real workbench without the message loop:
//     HWND project = StartWorkbench(hInstance, procs);   // the shown project window "Lumo[n]"
//     ... drive it with platform/win16/harness.h ...
//     EndWorkbench();                                    // destroys it and releases everything
// StartWorkbench returns 0 after showing the start-up failure message; everything it had
// acquired is released again by then. One workbench runs at a time: a second StartWorkbench
// before EndWorkbench fails with "Could not register MainClass." and leaves the running one
// untouched.

#include "platform/win16/win16.h"
#include "win/workbench_procs.h"

int WINMAIN(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpCmdLine, int nCmdShow,
            const WorkbenchProcs& procs);

HWND StartWorkbench(HINSTANCE hInstance, const WorkbenchProcs& procs);
void EndWorkbench();
