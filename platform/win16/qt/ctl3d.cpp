// The 3-D control library: the toolkit's style gives dialogs their look, so the calls are
// only recorded.

#include "platform/win16/qt/layer.h"
#include "platform/win16/qt/test_hooks.h"

using namespace win16;

BOOL Ctl3dRegister(HINSTANCE) {
    TestHarness().ctl3dCalls.push_back("Ctl3dRegister");
    return TRUE;
}
BOOL Ctl3dAutoSubclass(HINSTANCE) {
    TestHarness().ctl3dCalls.push_back("Ctl3dAutoSubclass");
    return TRUE;
}
BOOL Ctl3dColorChange() {
    TestHarness().ctl3dCalls.push_back("Ctl3dColorChange");
    return TRUE;
}
BOOL Ctl3dUnregister(HINSTANCE) {
    TestHarness().ctl3dCalls.push_back("Ctl3dUnregister");
    return TRUE;
}
