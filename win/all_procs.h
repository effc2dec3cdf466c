#pragma once

// The procedures of every workbench library in one table, as the program hands them to
// WINMAIN. For the program and for the tests that link every library.

#include "win/dialogs/dialog_procs.h"
#include "win/editor/editor_procs.h"
#include "win/render_file/render_procs.h"
#include "win/tracer/tracer_procs.h"
#include "win/workbench_procs.h"

inline WorkbenchProcs AllWorkbenchProcs() {
    WorkbenchProcs procs = ShellOnlyProcs();
    AddEditorProcs(procs);
    AddDialogProcs(procs);
    AddTracerProcs(procs);
    AddRenderProcs(procs);
    return procs;
}
