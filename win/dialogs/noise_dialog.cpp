/*
 * Runs the dialog that edits one layer's distortion flags and numbers in place. WM_INITDIALOG
 * looks up the layer pointer, attaches its location to the window and fills the controls; later
 * messages fetch that state again, and WM_COMMAND hands the layer to Command. Values go into the
 * layer as radio buttons are clicked and fields lose the focus, so both closing buttons only end
 * the dialog.
 */
#include "win/dialogs/noise_dialog.h"

#include "core/scene/records.h"
#include "win/dialogs/dialog_states.h"
#include "win/dialogs/record_location.h"
#include "win/number_field.h"
#include "win/resources/lumodlg.h"

namespace {

struct NoiseDialog {
    TEX** layer = nullptr;  // where the edited layer's pointer is kept
};

DialogStates<NoiseDialog>& Dialogs() {
    static DialogStates<NoiseDialog> dialogs;
    return dialogs;
}

// One table serves both directions: ShowNumberFields fills the controls from it, and
// ReadNumberField uses it to store a field by its control id.
constexpr NumberField<TEX> NUMBER_FIELDS[] = {
    {IDC_NOISE_POS_X, &TEX::dist_pos, &VECTOR::x},
    {IDC_NOISE_POS_Y, &TEX::dist_pos, &VECTOR::y},
    {IDC_NOISE_POS_Z, &TEX::dist_pos, &VECTOR::z},
    {IDC_NOISE_ROT_X, &TEX::dist_rot, &VECTOR::x},
    {IDC_NOISE_ROT_Y, &TEX::dist_rot, &VECTOR::y},
    {IDC_NOISE_ROT_Z, &TEX::dist_rot, &VECTOR::z},
    {IDC_NOISE_SIZE_X, &TEX::dist_size, &VECTOR::x},
    {IDC_NOISE_SIZE_Y, &TEX::dist_size, &VECTOR::y},
    {IDC_NOISE_SIZE_Z, &TEX::dist_size, &VECTOR::z},
    {IDC_NOISE_FACTOR, &TEX::dist_factor},
    {IDC_NOISE_DEPTH, &TEX::turb_depth},
};

BOOL InitDialog(HWND dialog, LPARAM lParam) {
    TEX** location = RecordLocation<TEX>(
        dialog, lParam, "WM_INITDIALOG( NoiseParamProc() ): (**TEX)lParam == NULL !");
    if (!location) return 0;
    Dialogs().Attach(dialog, {location});
    TEX* t = *location;
    ShowNumberFields(dialog, NUMBER_FIELDS, *t);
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
            // Clearing the other flag keeps the two exclusive: FUNC_WOOD | DIST_TURB becomes
            // FUNC_WOOD | DIST_NOISE, with the function code untouched.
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
        ReadNumberField(dialog, NUMBER_FIELDS, id, *t);
    }
    return TRUE;
}

}  // namespace

BOOL NOISEPARAMPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) return InitDialog(dialog, lParam);
    NoiseDialog* d = Dialogs().ForMessage(dialog, message);
    // The layer is read through its location on each message, so a pointer that has become null
    // stops here, before Command would dereference it.
    if (!d || !*d->layer) return 0;
    if (message == WM_COMMAND) return Command(dialog, *d->layer, wParam, HIWORD(lParam));
    return 0;
}
