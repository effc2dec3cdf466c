#pragma once

// The dialogs' procedures for the table the program hands to WINMAIN.

#include "win/dialogs/camera_dialog.h"
#include "win/dialogs/colour_dialog.h"
#include "win/dialogs/noise_dialog.h"
#include "win/dialogs/object_dialog.h"
#include "win/dialogs/texture_dialog.h"
#include "win/workbench_procs.h"

inline void AddDialogProcs(WorkbenchProcs& procs) {
    procs.objectParamProc = OBJECTPARAMPROC;
    procs.textureParamProc = TEXTUREPARAMPROC;
    procs.noiseParamProc = NOISEPARAMPROC;
    procs.colorParamProc = COLORPARAMPROC;
    procs.cameraParamProc = CAMERAPARAMPROC;
}
