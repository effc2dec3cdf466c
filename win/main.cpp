// lumowin: the workbench program. main() starts the window layer, which calls WINMAIN with
// the procedures of every workbench library.

#include "platform/win16/win16.h"
#include "win/all_procs.h"
#include "win/winmain.h"

namespace {

int LumoWinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpCmdLine, int nCmdShow) {
    return WINMAIN(hInstance, hPrevInstance, lpCmdLine, nCmdShow, AllWorkbenchProcs());
}

}  // namespace

int main(int argc, char** argv) { return Win16Main(argc, argv, LumoWinMain); }
