#pragma once

// The editor's procedures for the table the program hands to WINMAIN.

#include "win/editor/edit_proc.h"
#include "win/editor/tool_strip.h"
#include "win/workbench_procs.h"

inline void AddEditorProcs(WorkbenchProcs& procs) {
    procs.editProc = EDITPROC;
    procs.editFunctionsProc = EDITFUNCTIONSPROC;
}
