/*
 * Keeps the shared resources in a function-local static, created on first use, and looks up strip
 * bitmaps in it.
 */
#include "win/workbench.h"

#include "win/resources/lumodlg.h"

WorkbenchResources& Workbench() {
    static WorkbenchResources resources;
    return resources;
}

HBITMAP StripBitmap(int buttonId) {
    if (buttonId < IDC_STRIP_FIRST_BUTTON || buttonId > IDC_STRIP_LAST_BUTTON) return 0;
    return Workbench().bitmaps[buttonId - IDC_STRIP_FIRST_BUTTON];
}
