// lumowin: the workbench program. main() starts the window layer, which calls WINMAIN with
// the procedures of every workbench library.

#include "platform/win16/win16.h"
#include "win/dialogs/dialog_procs.h"
#include "win/editor/editor_procs.h"
#include "win/tracer/tracer_procs.h"
#include "win/winmain.h"
#include "win/workbench_procs.h"

namespace {

WorkbenchProcs Procedures() {
    WorkbenchProcs procs = ShellOnlyProcs();
    AddEditorProcs(procs);
    AddDialogProcs(procs);
    AddTracerProcs(procs);
    return procs;
}

int LumoWinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpCmdLine, int nCmdShow) {
    return WINMAIN(hInstance, hPrevInstance, lpCmdLine, nCmdShow, Procedures());
}

}  // namespace

int main(int argc, char** argv) { return Win16Main(argc, argv, LumoWinMain); }
