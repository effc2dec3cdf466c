#include "win/dialogs/object_dialog.h"

#include "core/scene/records.h"
#include "win/dialogs/dialog_states.h"
#include "win/lumodlg.h"
#include "win/number_field.h"
#include "win/record_dialog_guard.h"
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

constexpr int POSITION_FIELDS[] = {IDC_OBJ_POS_X, IDC_OBJ_POS_Y, IDC_OBJ_POS_Z};
constexpr int ROTATION_FIELDS[] = {IDC_OBJ_ROT_X, IDC_OBJ_ROT_Y, IDC_OBJ_ROT_Z};
constexpr int SIZE_FIELDS[] = {IDC_OBJ_SIZE_X, IDC_OBJ_SIZE_Y, IDC_OBJ_SIZE_Z};
// The ten coefficient fields in the order of the coefficients a .. k.
constexpr int COEFFICIENT_FIELDS[] = {IDC_QUAD_A, IDC_QUAD_B, IDC_QUAD_C, IDC_QUAD_D, IDC_QUAD_E,
                                      IDC_QUAD_F, IDC_QUAD_G, IDC_QUAD_H, IDC_QUAD_J, IDC_QUAD_K};

double* ObjectField(ED_OBJ* o, int id) {
    switch (id) {
        case IDC_OBJ_POS_X:
            return &o->pos.x;
        case IDC_OBJ_POS_Y:
            return &o->pos.y;
        case IDC_OBJ_POS_Z:
            return &o->pos.z;
        case IDC_OBJ_ROT_X:
            return &o->rot.x;
        case IDC_OBJ_ROT_Y:
            return &o->rot.y;
        case IDC_OBJ_ROT_Z:
            return &o->rot.z;
        case IDC_OBJ_SIZE_X:
            return &o->size.x;
        case IDC_OBJ_SIZE_Y:
            return &o->size.y;
        case IDC_OBJ_SIZE_Z:
            return &o->size.z;
        default:
            return nullptr;
    }
}

double* Coefficient(QUADRIC* q, int id) {
    switch (id) {
        case IDC_QUAD_A:
            return &q->a;
        case IDC_QUAD_B:
            return &q->b;
        case IDC_QUAD_C:
            return &q->c;
        case IDC_QUAD_D:
            return &q->d;
        case IDC_QUAD_E:
            return &q->e;
        case IDC_QUAD_F:
            return &q->f;
        case IDC_QUAD_G:
            return &q->g;
        case IDC_QUAD_H:
            return &q->h;
        case IDC_QUAD_J:
            return &q->j;
        case IDC_QUAD_K:
            return &q->k;
        default:
            return nullptr;
    }
}

// Which groups a type shows. Tubes (dialog 400) have rotation and size like a plane.
bool ShowsRotation(int t) {
    return t == TYPE_PLANE || t == TYPE_QUADRIC || t == TYPE_TUBE || t == TYPE_LIGHT;
}
bool ShowsSize(int t) {
    return t == TYPE_SPHERE || t == TYPE_PLANE || t == TYPE_QUADRIC || t == TYPE_TUBE;
}

template <std::size_t N>
void ShowFields(HWND dialog, ED_OBJ* o, const int (&ids)[N]) {
    for (int id : ids) SetFieldNumber(dialog, id, *ObjectField(o, id));
}

BOOL InitDialog(HWND dialog, LPARAM lParam) {
    ED_OBJ** location = reinterpret_cast<ED_OBJ**>(lParam);
    if (!location || !*location) {
        MessageBox(0, "WM_INITDIALOG( ObjectParamProc() ): (**ED_OBJ)lParam == NULL !", "ERROR",
                   MB_OK | MB_SYSTEMMODAL);
        EndDialog(dialog, -1);
        return 0;
    }
    ED_OBJ* o = Dialogs().Attach(dialog, {location, *location})->object;
    int t = TypeCode(o->type);
    ShowFields(dialog, o, POSITION_FIELDS);
    if (ShowsRotation(t)) ShowFields(dialog, o, ROTATION_FIELDS);
    // A quadric read from a foreign file may lack its coefficient block: its fields stay empty.
    if (t == TYPE_QUADRIC && o->quadric) {
        for (int id : COEFFICIENT_FIELDS) SetFieldNumber(dialog, id, *Coefficient(o->quadric, id));
    }
    if (ShowsSize(t)) ShowFields(dialog, o, SIZE_FIELDS);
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
            if (double* c = Coefficient(o->quadric, id)) GetFieldNumber(dialog, id, c);
        }
        if (double* field = ObjectField(o, id)) GetFieldNumber(dialog, id, field);
    }
    return TRUE;
}

}  // namespace

BOOL OBJECTPARAMPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) return InitDialog(dialog, lParam);
    if (message == WM_DESTROY) {
        Dialogs().Detach(dialog);
        return 0;
    }
    ObjectDialog* d = Dialogs().Find(dialog);
    if (!d) return 0;
    if (message == WM_COMMAND) return Command(dialog, d->object, wParam, HIWORD(lParam));
    return 0;
}
