#include "win/dialogs/object_dialog.h"

#include "core/scene/records.h"
#include "win/dialogs/dialog_states.h"
#include "win/dialogs/record_location.h"
#include "win/number_field.h"
#include "win/record_dialog_guard.h"
#include "win/resources/lumodlg.h"
#include "win/workbench.h"

namespace {

struct ObjectDialog {
    ED_OBJ** location = nullptr;  // the caller's variable holding the object pointer
    ED_OBJ* object = nullptr;     // the object as read through it when the dialog opened
};

DialogStates<ObjectDialog>& Dialogs() {
    static DialogStates<ObjectDialog> dialogs;
    return dialogs;
}

constexpr NumberField<ED_OBJ> POSITION_FIELDS[] = {
    {IDC_OBJ_POS_X, &ED_OBJ::pos, &VECTOR::x},
    {IDC_OBJ_POS_Y, &ED_OBJ::pos, &VECTOR::y},
    {IDC_OBJ_POS_Z, &ED_OBJ::pos, &VECTOR::z},
};
constexpr NumberField<ED_OBJ> ROTATION_FIELDS[] = {
    {IDC_OBJ_ROT_X, &ED_OBJ::rot, &VECTOR::x},
    {IDC_OBJ_ROT_Y, &ED_OBJ::rot, &VECTOR::y},
    {IDC_OBJ_ROT_Z, &ED_OBJ::rot, &VECTOR::z},
};
constexpr NumberField<ED_OBJ> SIZE_FIELDS[] = {
    {IDC_OBJ_SIZE_X, &ED_OBJ::size, &VECTOR::x},
    {IDC_OBJ_SIZE_Y, &ED_OBJ::size, &VECTOR::y},
    {IDC_OBJ_SIZE_Z, &ED_OBJ::size, &VECTOR::z},
};
// The ten coefficient fields in the order of the coefficients a .. k.
constexpr NumberField<QUADRIC> COEFFICIENT_FIELDS[] = {
    {IDC_QUAD_A, &QUADRIC::a}, {IDC_QUAD_B, &QUADRIC::b}, {IDC_QUAD_C, &QUADRIC::c},
    {IDC_QUAD_D, &QUADRIC::d}, {IDC_QUAD_E, &QUADRIC::e}, {IDC_QUAD_F, &QUADRIC::f},
    {IDC_QUAD_G, &QUADRIC::g}, {IDC_QUAD_H, &QUADRIC::h}, {IDC_QUAD_J, &QUADRIC::j},
    {IDC_QUAD_K, &QUADRIC::k},
};

// Which groups a type shows. Tubes (dialog 400) have rotation and size like a plane.
bool ShowsRotation(int t) {
    return t == TYPE_PLANE || t == TYPE_QUADRIC || t == TYPE_TUBE || t == TYPE_LIGHT;
}
bool ShowsSize(int t) {
    return t == TYPE_SPHERE || t == TYPE_PLANE || t == TYPE_QUADRIC || t == TYPE_TUBE;
}

BOOL InitDialog(HWND dialog, LPARAM lParam) {
    ED_OBJ** location = RecordLocation<ED_OBJ>(
        dialog, lParam, "WM_INITDIALOG( ObjectParamProc() ): (**ED_OBJ)lParam == NULL !");
    if (!location) return 0;
    ED_OBJ* o = Dialogs().Attach(dialog, {location, *location})->object;
    int t = TypeCode(o->type);
    ShowNumberFields(dialog, POSITION_FIELDS, *o);
    if (ShowsRotation(t)) ShowNumberFields(dialog, ROTATION_FIELDS, *o);
    // A quadric read from a foreign file may lack its coefficient block: its fields stay empty.
    if (t == TYPE_QUADRIC && o->quadric) ShowNumberFields(dialog, COEFFICIENT_FIELDS, *o->quadric);
    if (ShowsSize(t)) ShowNumberFields(dialog, SIZE_FIELDS, *o);
    return 0;
}

// "&Texture" opens the texture dialog on the object's layers; a light's "&Color" opens the
// colour-table dialog on its first layer's table. A light without a layer gets the colour
// dialog on an empty table, which says so and closes at once.
void OpenTexture(HWND dialog, ED_OBJ* o) {
    const WorkbenchResources& wb = Workbench();
    if (TypeCode(o->type) == TYPE_LIGHT) {
        COL* none = nullptr;
        COL** table = o->tex ? &o->tex->cols : &none;
        GuardedDialogBoxParam(wb.hInst, DLG_COLOR, dialog, wb.lpfnColorParamProc,
                              reinterpret_cast<LPARAM>(table));
    } else {
        GuardedDialogBoxParam(wb.hInst, DLG_TEXTURE, dialog, wb.lpfnTextureParamProc,
                              reinterpret_cast<LPARAM>(&o->tex));
    }
}

BOOL Command(HWND dialog, ED_OBJ* o, int id, int code) {
    if (id == IDC_OBJ_CANCEL || id == IDC_OBJ_OK) {
        // Every value is already in the object: Cancel and OK only close.
        EndDialog(dialog, 0);
    } else if (id == IDC_OBJ_TEXTURE) {
        OpenTexture(dialog, o);
    }
    if (code == EN_KILLFOCUS) {
        if (TypeCode(o->type) == TYPE_QUADRIC && o->quadric) {
            ReadNumberField(dialog, COEFFICIENT_FIELDS, id, *o->quadric);
        }
        // Every object field is read back, shown for this type or not.
        ReadNumberField(dialog, POSITION_FIELDS, id, *o);
        ReadNumberField(dialog, ROTATION_FIELDS, id, *o);
        ReadNumberField(dialog, SIZE_FIELDS, id, *o);
    }
    return TRUE;
}

}  // namespace

BOOL OBJECTPARAMPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) return InitDialog(dialog, lParam);
    ObjectDialog* d = Dialogs().ForMessage(dialog, message);
    if (!d) return 0;
    if (message == WM_COMMAND) return Command(dialog, d->object, wParam, HIWORD(lParam));
    return 0;
}
