#include "win/editor/dialog_commands.h"

#include "win/editor/edit_commands.h"
#include "win/editor/picking.h"
#include "win/editor/selection.h"
#include "win/error_box.h"
#include "win/record_dialog_guard.h"
#include "win/resources/lumodlg.h"
#include "win/workbench.h"

namespace {

bool RequireSelection() {
    if (SelectedObject()) return true;
    MessageBox(0, "Select an Object first !", "ERROR", MB_TASKMODAL | MB_ICONHAND);
    return false;
}

void OpenObjectDialog(HWND hwnd) {
    const WorkbenchResources& wb = Workbench();
    GuardedDialogBoxParam(wb.hInst, ObjectDialogId(TypeCode(SelectedObject()->type)), hwnd,
                          wb.lpfnObjectParamProc, reinterpret_cast<LPARAM>(&SelectedObject()));
}

}  // namespace

int ObjectDialogId(std::uint16_t typeCode) {
    switch (typeCode) {
        case TYPE_SPHERE:
            return DLG_SPHERE;
        case TYPE_PLANE:
            return DLG_PLANE;
        case TYPE_QUADRIC:
            return DLG_QUADRIC;
        case TYPE_LIGHT:
            return DLG_LIGHT;
        default:
            return DLG_OBJECT;
    }
}

void ParameterCommand(HWND hwnd) {
    if (RequireSelection()) OpenObjectDialog(hwnd);
}

void TextureCommand(HWND hwnd) {
    if (!RequireSelection()) return;
    ED_OBJ* object = SelectedObject();
    const WorkbenchResources& wb = Workbench();
    if (TypeCode(object->type) == TYPE_LIGHT) {
        // A light's colour is the colour table of its first layer, edited directly.
        if (!object->tex) {
            ShowErrorBox("This light has no colour table !", MB_TASKMODAL);
            return;
        }
        GuardedDialogBoxParam(wb.hInst, DLG_COLOR, hwnd, wb.lpfnColorParamProc,
                              reinterpret_cast<LPARAM>(&object->tex->cols));
    } else {
        GuardedDialogBoxParam(wb.hInst, DLG_TEXTURE, hwnd, wb.lpfnTextureParamProc,
                              reinterpret_cast<LPARAM>(&object->tex));
    }
}

void OnDoubleClick(HWND hwnd, EDITSTATE& state, int x, int y) {
    ED_OBJ* hit = PickObject(state, x, y);
    SelectedObject() = hit;
    if (!hit) return;
    OpenObjectDialog(hwnd);
    BroadcastRedraw();
}
