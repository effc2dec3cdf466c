/*
 * Opens the parameter dialogs on the selected object, its texture or colour table, or the scene's
 * camera. A command checks what its dialog needs, then hands RunDialog the address of the pointer
 * or field to edit, so the dialog works on the live records and not on copies. RunDialog returns
 * only after the dialog has closed, which lets callers redraw afterwards.
 */
#include "win/editor/dialog_commands.h"

#include "win/editor/edit_commands.h"
#include "win/editor/picking.h"
#include "win/editor/selection.h"
#include "win/error_box.h"
#include "win/project_history.h"
#include "win/project_state.h"
#include "win/record_dialog_guard.h"
#include "win/resources/lumodlg.h"
#include "win/scene_edit.h"
#include "win/workbench.h"

namespace {

bool RequireSelection() {
    if (SelectedObject()) return true;
    MessageBox(0, "Select an Object first !", "ERROR", MB_TASKMODAL | MB_ICONHAND);
    return false;
}

// A parameter dialog, with every dialog opened from it, is one step of the project's history
// once it has closed.
void RunDialog(HWND hwnd, int templateId, DLGPROC proc, LPARAM param) {
    // The dialog's whole run lies inside ChangeScene; recording waits until it returns, so the
    // step holds the finished edits.
    ChangeScene(hwnd, [&](SCENE*) {
        GuardedDialogBoxParam(Workbench().hInst, templateId, hwnd, proc, param);
    });
    RecordSceneStep(hwnd);
}

void OpenObjectDialog(HWND hwnd) {
    // TypeCode clears operation bits such as OP_AND, so an operand still gets the dialog of its
    // own shape.
    RunDialog(hwnd, ObjectDialogId(TypeCode(SelectedObject()->type)),
              Workbench().lpfnObjectParamProc, reinterpret_cast<LPARAM>(&SelectedObject()));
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
        RunDialog(hwnd, DLG_COLOR, wb.lpfnColorParamProc,
                  reinterpret_cast<LPARAM>(&object->tex->cols));
    } else {
        // Taking the address of tex needs no null check; the light branch reads through tex and
        // has to test it first.
        RunDialog(hwnd, DLG_TEXTURE, wb.lpfnTextureParamProc,
                  reinterpret_cast<LPARAM>(&object->tex));
    }
}

void CameraCommand(HWND hwnd) {
    const WorkbenchResources& wb = Workbench();
    PROJECTSTATE* project = ProjectStateOf(ProjectOf(hwnd));
    if (!wb.lpfnCameraParamProc || !project || !project->scene) return;
    RunDialog(hwnd, DLG_CAMERA, wb.lpfnCameraParamProc, reinterpret_cast<LPARAM>(&project->scene));
    // Every editor shows the camera where the dialog left it.
    BroadcastRedraw();
}

void OnDoubleClick(HWND hwnd, EDITSTATE& state, int x, int y) {
    ED_OBJ* hit = PickObject(state, x, y);
    // Set even on a miss, which clears the selection; on a hit OpenObjectDialog reads its object
    // from here.
    SelectedObject() = hit;
    if (!hit) return;
    OpenObjectDialog(hwnd);
    BroadcastRedraw();
}
