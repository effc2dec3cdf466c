#pragma once

// The render-to-file command for the table the program hands to WINMAIN.

#include "win/render_file/render_command.h"
#include "win/workbench_procs.h"

inline void AddRenderProcs(WorkbenchProcs& procs) { procs.renderToFile = RenderToFileCommand; }
