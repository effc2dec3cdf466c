// lumowin: the workbench program. main() starts the window layer, which calls WINMAIN with
// the procedures of every workbench library this program links.

#include "platform/win16/win16.h"
#include "win/winmain.h"
#include "win/workbench_procs.h"

#if LUMO_HAVE_EDITOR
#include "win/editor/edit_proc.h"
#include "win/editor/tool_strip.h"
#endif
#if LUMO_HAVE_DIALOGS
#include "win/dialogs/colour_dialog.h"
#include "win/dialogs/noise_dialog.h"
#include "win/dialogs/object_dialog.h"
#include "win/dialogs/texture_dialog.h"
#endif
#if LUMO_HAVE_TRACER
#include "win/tracer/trace_window.h"
#endif

namespace {

WorkbenchProcs Procedures() {
    WorkbenchProcs procs = ShellOnlyProcs();
#if LUMO_HAVE_EDITOR
    procs.editProc = EDITPROC;
    procs.editFunctionsProc = EDITFUNCTIONSPROC;
#endif
#if LUMO_HAVE_DIALOGS
    procs.objectParamProc = OBJECTPARAMPROC;
    procs.textureParamProc = TEXTUREPARAMPROC;
    procs.noiseParamProc = NOISEPARAMPROC;
    procs.colorParamProc = COLORPARAMPROC;
#endif
#if LUMO_HAVE_TRACER
    procs.traceProc = TRACEWINPROC;
#endif
    return procs;
}

int LumoWinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpCmdLine, int nCmdShow) {
    return WINMAIN(hInstance, hPrevInstance, lpCmdLine, nCmdShow, Procedures());
}

}  // namespace

int main(int argc, char** argv) { return Win16Main(argc, argv, LumoWinMain); }
