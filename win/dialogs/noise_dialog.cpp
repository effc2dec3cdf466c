#include "win/dialogs/noise_dialog.h"

#include "core/scene/records.h"
#include "win/dialogs/dialog_states.h"
#include "win/lumodlg.h"
#include "win/number_field.h"

namespace {

struct NoiseDialog {
    TEX** layer = nullptr;  // where the edited layer's pointer is kept
};

DialogStates<NoiseDialog>& Dialogs() {
    static DialogStates<NoiseDialog> dialogs;
    return dialogs;
}

constexpr int NUMBER_FIELDS[] = {
    IDC_NOISE_POS_X,  IDC_NOISE_POS_Y,  IDC_NOISE_POS_Z,  IDC_NOISE_ROT_X,
    IDC_NOISE_ROT_Y,  IDC_NOISE_ROT_Z,  IDC_NOISE_SIZE_X, IDC_NOISE_SIZE_Y,
    IDC_NOISE_SIZE_Z, IDC_NOISE_FACTOR, IDC_NOISE_DEPTH,
};

double* DistortionField(TEX* t, int id) {
    switch (id) {
        case IDC_NOISE_POS_X:
            return &t->dist_pos.x;
        case IDC_NOISE_POS_Y:
            return &t->dist_pos.y;
        case IDC_NOISE_POS_Z:
            return &t->dist_pos.z;
        case IDC_NOISE_ROT_X:
            return &t->dist_rot.x;
        case IDC_NOISE_ROT_Y:
            return &t->dist_rot.y;
        case IDC_NOISE_ROT_Z:
            return &t->dist_rot.z;
        case IDC_NOISE_SIZE_X:
            return &t->dist_size.x;
        case IDC_NOISE_SIZE_Y:
            return &t->dist_size.y;
        case IDC_NOISE_SIZE_Z:
            return &t->dist_size.z;
        case IDC_NOISE_FACTOR:
            return &t->dist_factor;
        case IDC_NOISE_DEPTH:
            return &t->turb_depth;
        default:
            return nullptr;
    }
}

BOOL InitDialog(HWND dialog, LPARAM lParam) {
    TEX** location = reinterpret_cast<TEX**>(lParam);
    if (!location || !*location) {
        MessageBox(0, "WM_INITDIALOG( NoiseParamProc() ): (**TEX)lParam == NULL !", "ERROR",
                   MB_OK | MB_SYSTEMMODAL);
        EndDialog(dialog, -1);
        return 0;
    }
    Dialogs().Attach(dialog, {location});
    TEX* t = *location;
    for (int id : NUMBER_FIELDS) SetFieldNumber(dialog, id, *DistortionField(t, id));
    // A layer carrying both flags shows "Noise": noise wins when the texture is evaluated.
    int checked = (t->func & DIST_NOISE)  ? IDC_NOISE_NOISE
                  : (t->func & DIST_TURB) ? IDC_NOISE_TURB
                                          : IDC_NOISE_OFF;
    CheckRadioButton(dialog, IDC_NOISE_NOISE, IDC_NOISE_OFF, checked);
    return 0;
}

BOOL Command(HWND dialog, TEX* t, int id, int code) {
    switch (id) {
        case IDC_NOISE_OFF:
            t->func &= ~(DIST_NOISE | DIST_TURB);
            break;
        case IDC_NOISE_NOISE:
            t->func = (t->func & ~DIST_TURB) | DIST_NOISE;
            break;
        case IDC_NOISE_TURB:
            t->func = (t->func & ~DIST_NOISE) | DIST_TURB;
            break;
        case IDC_NOISE_CANCEL:
        case IDC_NOISE_OK:
            EndDialog(dialog, 0);
            break;
        default:
            break;
    }
    if (code == EN_KILLFOCUS) {
        if (double* field = DistortionField(t, id)) GetFieldNumber(dialog, id, field);
    }
    return TRUE;
}

}  // namespace

BOOL NOISEPARAMPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) return InitDialog(dialog, lParam);
    if (message == WM_DESTROY) {
        Dialogs().Detach(dialog);
        return 0;
    }
    NoiseDialog* d = Dialogs().Find(dialog);
    if (!d || !*d->layer) return 0;
    if (message == WM_COMMAND) return Command(dialog, *d->layer, wParam, HIWORD(lParam));
    return 0;
}
