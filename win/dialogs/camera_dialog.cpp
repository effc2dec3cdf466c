/*
 * Edits a scene's camera in place, with no working copy to commit or roll back. Opening attaches
 * the scene pointer to the dialog and fills the fields; after that, each field that loses the
 * focus is read straight into the attached record through the same field table.
 */
#include "win/dialogs/camera_dialog.h"

#include "core/scene/records.h"
#include "win/dialogs/dialog_states.h"
#include "win/dialogs/record_location.h"
#include "win/number_field.h"
#include "win/resources/lumodlg.h"

namespace {

DialogStates<SCENE*>& Dialogs() {
    static DialogStates<SCENE*> dialogs;
    return dialogs;
}

// The template's fields are the object dialogs' ids: position, rotation, and the aspect ratio.
constexpr NumberField<SCENE> CAMERA_FIELDS[] = {
    {IDC_OBJ_POS_X, &SCENE::cam_pos, &VECTOR::x},
    {IDC_OBJ_POS_Y, &SCENE::cam_pos, &VECTOR::y},
    {IDC_OBJ_POS_Z, &SCENE::cam_pos, &VECTOR::z},
    {IDC_OBJ_ROT_X, &SCENE::cam_rot, &VECTOR::x},
    {IDC_OBJ_ROT_Y, &SCENE::cam_rot, &VECTOR::y},
    {IDC_OBJ_ROT_Z, &SCENE::cam_rot, &VECTOR::z},
    {IDC_OBJ_ASPECT, &SCENE::aspect},
};

BOOL InitDialog(HWND dialog, LPARAM lParam) {
    SCENE** location = RecordLocation<SCENE>(
        dialog, lParam, "WM_INITDIALOG( CameraParamProc() ): (**SCENE)lParam == NULL !");
    if (!location) return 0;
    // What is kept is the scene pointer itself, not the address of the caller's variable, so the
    // scene must outlive the dialog.
    ShowNumberFields(dialog, CAMERA_FIELDS, **Dialogs().Attach(dialog, *location));
    return 0;
}

}  // namespace

BOOL CAMERAPARAMPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) return InitDialog(dialog, lParam);
    // Messages can arrive before WM_INITDIALOG has attached a scene; they find none and are left
    // unhandled.
    SCENE** scene = Dialogs().ForMessage(dialog, message);
    if (!scene || message != WM_COMMAND) return 0;
    // Every value is already in the scene: Cancel and OK only close.
    if (wParam == IDC_OBJ_CANCEL || wParam == IDC_OBJ_OK) EndDialog(dialog, 0);
    // Win16 packs the notification code into the high word of lParam, leaving wParam as the bare
    // control id.
    if (HIWORD(lParam) == EN_KILLFOCUS) ReadNumberField(dialog, CAMERA_FIELDS, wParam, **scene);
    return TRUE;
}
