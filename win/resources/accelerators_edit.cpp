// EditAccelerators, the editor window's keys: Ctrl+Z undoes and Ctrl+Y redoes the project's
// last step, as the "&Undo" and "&Redo" items of its "&Object" menu do.

#include "win/resources/lumodlg.h"
#include "win/resources/resource_data.h"

const ACCEL EDIT_ACCELERATORS[] = {
    {FVIRTKEY | FCONTROL, 'Z', CMD_UNDO},
    {FVIRTKEY | FCONTROL, 'Y', CMD_REDO},
    {ACCEL_END, 0, 0},
};
