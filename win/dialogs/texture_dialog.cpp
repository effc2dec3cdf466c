/*
 * Runs the dialog that edits an object's texture layers in place, directly in the records the
 * caller owns. WM_INITDIALOG ties the window to the address of the object's list head and to the
 * layer on display; later messages look that state up by window handle, and WM_COMMAND goes on to
 * the button handlers. Numbers and the function code are stored when their control loses the
 * focus, so no closing step gathers them. Stepping, adding, loading and replacing layers all end
 * in Show, which keeps state, fields and preview in step.
 */
#include "win/dialogs/texture_dialog.h"

#include "win/dialogs/colour_painting.h"
#include "win/dialogs/dialog_conflicts.h"
#include "win/dialogs/dialog_states.h"
#include "win/dialogs/function_list.h"
#include "win/dialogs/new_layer.h"
#include "win/dialogs/record_location.h"
#include "win/file_command.h"
#include "win/number_field.h"
#include "win/record_alloc.h"
#include "win/record_dialog_guard.h"
#include "win/resources/lumodlg.h"
#include "win/workbench.h"

namespace {

// State of one open dialog window. `list` points to the head pointer inside the object, not to a
// layer, so it stays valid when the head is replaced; `shown` must be set again whenever the layer
// it points to is released.
struct TextureDialog {
    TEX** list = nullptr;  // the object's tex field: head of its layer list
    TEX* shown = nullptr;  // the layer on display
};

DialogStates<TextureDialog>& Dialogs() {
    static DialogStates<TextureDialog> dialogs;
    return dialogs;
}

// The number fields and the layer values they edit.
constexpr NumberField<TEX> NUMBER_FIELDS[] = {
    {IDC_TEX_AMBIENT, &TEX::ambient},         {IDC_TEX_DIFFUSE, &TEX::diffuse},
    {IDC_TEX_REFLECTION, &TEX::reflection},   {IDC_TEX_REFRACTION, &TEX::refraction},
    {IDC_TEX_WIDENESS, &TEX::wideness},       {IDC_TEX_PHONG, &TEX::phong},
    {IDC_TEX_PH_WIDE, &TEX::ph_wide},         {IDC_TEX_POS_X, &TEX::pos, &VECTOR::x},
    {IDC_TEX_POS_Y, &TEX::pos, &VECTOR::y},   {IDC_TEX_POS_Z, &TEX::pos, &VECTOR::z},
    {IDC_TEX_ROT_X, &TEX::rot, &VECTOR::x},   {IDC_TEX_ROT_Y, &TEX::rot, &VECTOR::y},
    {IDC_TEX_ROT_Z, &TEX::rot, &VECTOR::z},   {IDC_TEX_SIZE_X, &TEX::size, &VECTOR::x},
    {IDC_TEX_SIZE_Y, &TEX::size, &VECTOR::y}, {IDC_TEX_SIZE_Z, &TEX::size, &VECTOR::z},
};

void PaintPreview(HWND dialog, const TextureDialog& d) {
    DrawColorStrip(GetDlgItem(dialog, IDC_TEX_PREVIEW), d.shown->cols);
}

// Sets `shown` first, because PaintPreview takes the layer from the state. The strip is drawn at
// once, without waiting for a WM_PAINT.
void Show(HWND dialog, TextureDialog& d, TEX* layer) {
    d.shown = layer;
    FillTextureDialog(dialog, layer);
    PaintPreview(dialog, d);
}

// A null list means that RecordLocation has already reported the failure and ended the dialog, so
// no state is attached. The preview is left to the first WM_PAINT.
BOOL InitDialog(HWND dialog, LPARAM lParam) {
    TEX** list = RecordLocation<TEX>(
        dialog, lParam, "WM_INITDIALOG( TextureParamProc() ): (**TEX)lParam == NULL !");
    if (!list) return 0;
    TextureDialog* d = Dialogs().Attach(dialog, {list, *list});
    FillTextureDialog(dialog, d->shown);
    return 0;
}

// ">>" past the last layer: the new layer goes to the head of the list, so it is the one the
// tracer renders.
void Next(HWND dialog, TextureDialog& d) {
    if (d.shown->next) {
        Show(dialog, d, d.shown->next);
        return;
    }
    if (MessageBox(0, "There is no further textures.\n\nAdd one ?", "Texture",
                   MB_YESNO | MB_ICONQUESTION | MB_TASKMODAL) != IDYES) {
        return;
    }
    TEX* layer = MakeNewLayer();
    if (!layer) return;
    // Without a predecessor the layer becomes the head: a list A, B shown at B turns into new, A,
    // B, and ">>" then leads to A.
    Link(d.list, static_cast<TEX*>(nullptr), layer);
    Show(dialog, d, layer);
}

void Previous(HWND dialog, TextureDialog& d) {
    if (d.shown->prev) {
        Show(dialog, d, d.shown->prev);
        return;
    }
    MessageBox(0, "This is the first texture !", "Texture",
               MB_OK | MB_ICONEXCLAMATION | MB_TASKMODAL);
}

bool RefuseIfShownElsewhere(HWND dialog, const TextureDialog& d) {
    if (!TextureListShownElsewhere(dialog, d.list)) return false;
    ShowParameterDialogOpen();
    return true;
}

// The refusal comes before a file is asked for, and the old list is released only once a loaded
// one is in hand, so a cancelled load changes nothing. Between the release and Show, d.shown still
// points to a released layer and must not be read.
void Load(HWND dialog, TextureDialog& d) {
    if (RefuseIfShownElsewhere(dialog, d)) return;
    TEX* loaded = LoadTextureFile(dialog);
    if (!loaded) return;
    ReleaseTextureList(RecordAlloc(), d.list);
    *d.list = loaded;
    Show(dialog, d, loaded);
}

// "New": the object's layers are replaced by one new layer. The new layer is made first, so
// that when it cannot be made the old layers are still there and still shown.
void New(HWND dialog, TextureDialog& d) {
    if (MessageBox(0, "Delete Texture ?", "Texture", MB_YESNO | MB_ICONQUESTION | MB_TASKMODAL) !=
        IDYES) {
        return;
    }
    if (RefuseIfShownElsewhere(dialog, d)) return;
    TEX* layer = MakeNewLayer();
    if (!layer) return;
    ReleaseTextureList(RecordAlloc(), d.list);
    Link(d.list, static_cast<TEX*>(nullptr), layer);
    Show(dialog, d, layer);
}

void OpenNested(HWND dialog, int templateId, DLGPROC proc, LPARAM param) {
    GuardedDialogBoxParam(Workbench().hInst, templateId, dialog, proc, param);
}

BOOL Command(HWND dialog, TextureDialog& d, int id, int code) {
    switch (id) {
        case IDC_TEX_NEXT:
            Next(dialog, d);
            break;
        case IDC_TEX_PREV:
            Previous(dialog, d);
            break;
        case IDC_TEX_COLORTABLE:
            OpenNested(dialog, DLG_COLOR, Workbench().lpfnColorParamProc,
                       reinterpret_cast<LPARAM>(&d.shown->cols));
            InvalidateRect(dialog, NULL, FALSE);
            break;
        case IDC_TEX_DISTORTION:
            // Passes the address of `shown`, not of the list head, so that the distortion dialog
            // works on the layer on display.
            OpenNested(dialog, DLG_NOISE, Workbench().lpfnNoiseParamProc,
                       reinterpret_cast<LPARAM>(&d.shown));
            break;
        case IDC_TEX_LOAD:
            Load(dialog, d);
            break;
        case IDC_TEX_SAVE:
            SaveTextureFile(dialog, d.shown);
            break;
        case IDC_TEX_CANCEL:
        case IDC_TEX_OK:
            EndDialog(dialog, 0);
            break;
        case IDC_TEX_NEW:
            New(dialog, d);
            break;
        default:
            break;
    }
    if (code == CBN_KILLFOCUS) {
        // The function list lost the focus: its entry's item data is the code; the
        // distortion flags and bit 14 stay. Without a selection the code stays as it is.
        LRESULT index = SendDlgItemMessage(dialog, IDC_TEX_FUNCTION, CB_GETCURSEL, 0, 0);
        if (index != CB_ERR) {
            LRESULT funcCode = SendDlgItemMessage(dialog, IDC_TEX_FUNCTION, CB_GETITEMDATA,
                                                  static_cast<WPARAM>(index), 0);
            // Mask 0x7000 keeps bits 12 to 14 and clears the old code instead of merging with it:
            // 0x2003 with item data 9 chosen gives 0x2000 | 9 = 0x2009.
            d.shown->func =
                static_cast<std::uint16_t>((d.shown->func & 0x7000) | (funcCode & FUNC_MASK));
        }
    } else if (code == EN_KILLFOCUS) {
        ReadNumberField(dialog, NUMBER_FIELDS, id, *d.shown);
    }
    return TRUE;
}

}  // namespace

void FillTextureDialog(HWND dialog, const TEX* layer) {
    // "Color" is marked whenever a layer is shown. Neither "Modifies" button stores anything:
    // whether a layer changes the colour or the normal follows from its function.
    CheckRadioButton(dialog, IDC_TEX_MOD_COLOR, IDC_TEX_MOD_NORMAL, IDC_TEX_MOD_COLOR);
    ShowNumberFields(dialog, NUMBER_FIELDS, *layer);
    SendDlgItemMessage(dialog, IDC_TEX_FUNCTION, CB_RESETCONTENT, 0, 0);
    for (const FunctionEntry& entry : FUNCTION_ENTRIES) {
        // The returned index, not a loop count, addresses the item data, so each code stays with
        // its text wherever the combo box places the entry.
        LRESULT index = SendDlgItemMessage(dialog, IDC_TEX_FUNCTION, CB_ADDSTRING, 0,
                                           reinterpret_cast<LPARAM>(entry.text));
        SendDlgItemMessage(dialog, IDC_TEX_FUNCTION, CB_SETITEMDATA, static_cast<WPARAM>(index),
                           entry.code);
    }
    int selected = -1;
    int count = static_cast<int>(SendDlgItemMessage(dialog, IDC_TEX_FUNCTION, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        if (SendDlgItemMessage(dialog, IDC_TEX_FUNCTION, CB_GETITEMDATA, i, 0) ==
            FuncCode(layer->func)) {
            selected = i;
            break;
        }
    }
    SendDlgItemMessage(dialog, IDC_TEX_FUNCTION, CB_SETCURSEL, static_cast<WPARAM>(selected), 0);
}

// Compares addresses of head pointers, which identify the object whichever layer a dialog shows.
// `self` is left out so that a dialog does not block its own command; a colour dialog open on a
// layer of the list counts as well.
bool TextureListShownElsewhere(HWND self, TEX** list) {
    bool shown = false;
    Dialogs().ForEach([&](HWND dialog, const TextureDialog& d) {
        if (dialog != self && d.list == list) shown = true;
    });
    return shown || ColourDialogOnLayerOf(self, *list);
}

BOOL TEXTUREPARAMPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) return InitDialog(dialog, lParam);
    // Messages that arrive before WM_INITDIALOG find no state and get the default handling.
    TextureDialog* d = Dialogs().ForMessage(dialog, message);
    if (!d) return 0;
    switch (message) {
        case WM_PAINT: {
            // BeginPaint and EndPaint validate the window, without which WM_PAINT would keep
            // coming. The preview is drawn afterwards, straight onto its control.
            PAINTSTRUCT ps;
            BeginPaint(dialog, &ps);
            EndPaint(dialog, &ps);
            PaintPreview(dialog, *d);
            return TRUE;
        }
        case WM_COMMAND:
            // Win16 packing: wParam is the control id, and the notification code is the high word
            // of lParam.
            return Command(dialog, *d, wParam, HIWORD(lParam));
        default:
            return 0;
    }
}
