#pragma once

// The tracer's procedure for the table the program hands to WINMAIN.

#include "win/tracer/trace_window.h"
#include "win/workbench_procs.h"

inline void AddTracerProcs(WorkbenchProcs& procs) { procs.traceProc = TRACEWINPROC; }
