/*
 * Runs the dialog that edits a colour table, a linked list of stops. COLORPARAMPROC attaches a
 * ColourDialog at WM_INITDIALOG and looks it up for later messages. The state points at the
 * caller's own table, so edits take effect at once, and OK and Cancel both merely end the dialog.
 * Mouse points become band positions, which set alpha or select, insert, delete or drag a stop
 * according to the mode. Several dialogs may show one table, so stops are released only after
 * checking that no other dialog holds it.
 */
#include "win/dialogs/colour_dialog.h"

#include "win/dialogs/colour_painting.h"
#include "win/dialogs/colour_stops.h"
#include "win/dialogs/custom_colours.h"
#include "win/dialogs/dialog_conflicts.h"
#include "win/dialogs/dialog_states.h"
#include "win/dialogs/record_location.h"
#include "win/file_command.h"
#include "win/new_records.h"
#include "win/number_field.h"
#include "win/record_alloc.h"
#include "win/record_dialog_guard.h"
#include "win/resources/lumodlg.h"

namespace {

struct ColourDialog {
    // The head's address is kept, not the head, because loading, inserting or deleting can change
    // which stop comes first.
    COL** table = nullptr;   // the head pointer of the edited table
    // Null for an empty table. It must point into *table, so code that releases the selected stop
    // has to choose another.
    COL* current = nullptr;  // the selected stop
    // Holds the control id of the checked radio button.
    int mode = MODE_MOVE;
};

// One state for each open dialog, in a single collection so that a dialog can also check what the
// others show.
DialogStates<ColourDialog>& Dialogs() {
    static DialogStates<ColourDialog> dialogs;
    return dialogs;
}

HWND Item(HWND dialog, int id) { return GetDlgItem(dialog, id); }

// Stops store alpha on a scale of 255, while the band uses fractions: 127.5 becomes 0.5. With no
// stop the marker goes to 0.
double AlphaOf(const COL* stop) { return stop ? stop->a / 255 : 0.0; }

void RedrawMarkers(HWND dialog, const ColourDialog& d) {
    DrawStopMarkers(Item(dialog, IDC_COLOR_MARKERS), *d.table, d.current);
}

void RepaintEverything(HWND dialog, const ColourDialog& d) {
    DrawSwatch(Item(dialog, IDC_COLOR_SWATCH), d.current);
    DrawColorStrip(Item(dialog, IDC_COLOR_STRIP), *d.table);
    RedrawMarkers(dialog, d);
    DrawAlphaStrip(Item(dialog, IDC_COLOR_ALPHA_STRIP));
    DrawAlphaMarker(Item(dialog, IDC_COLOR_ALPHA_MARKERS), AlphaOf(d.current));
}

// After a stop was inserted or deleted: everything repainted and the mode back to "Move".
void AfterChange(HWND dialog, ColourDialog& d) {
    RepaintEverything(dialog, d);
    // Set before FillColorDialog, which looks up the mode to check the radio button.
    d.mode = MODE_MOVE;
    FillColorDialog(dialog, d.current);
    RedrawMarkers(dialog, d);
}

// Confines the pointer for the length of a drag; WM_LBUTTONUP in COLORPARAMPROC frees it.
void HoldCursorIn(HWND dialog, int bandId, int stripId) {
    RECT clip = DragClipRect(Item(dialog, bandId), Item(dialog, stripId));
    ClipCursor(&clip);
}

BOOL InitDialog(HWND dialog, LPARAM lParam) {
    COL** table = RecordLocation<COL>(dialog, lParam,
                                      "WM_INITDIALOG( ColorParamProc() ): (**COL)lParam == NULL !");
    if (!table) return 0;
    // The first stop starts out selected. The state is attached before the fields are filled
    // because FillColorDialog searches for it.
    ColourDialog* d = Dialogs().Attach(dialog, {table, *table, MODE_MOVE});
    FillColorDialog(dialog, d->current);
    return 0;
}

void Load(HWND dialog, ColourDialog& d) {
    // Another dialog on this table would keep a selected stop that the load releases, so the load
    // is refused.
    if (ColourTableShownElsewhere(dialog, d.table)) {
        ShowParameterDialogOpen();
        return;
    }
    // The new list is read before the old one is released; without a loaded list the table stays
    // as it was.
    COL* loaded = LoadColourFile(dialog);
    if (!loaded) return;
    ReleaseList(RecordAlloc(), d.table);
    *d.table = loaded;
    // The old selection was released with its list, so the new head takes its place.
    d.current = loaded;
    FillColorDialog(dialog, d.current);
    RepaintEverything(dialog, d);
}

void Mix(HWND dialog, ColourDialog& d) {
    if (!d.current) {
        MessageBox(0, "Select a coloritem first !", "ERROR", MB_OK | MB_TASKMODAL);
        return;
    }
    CHOOSECOLOR cc = {};
    cc.lStructSize = sizeof(cc);
    cc.hwndOwner = dialog;
    cc.rgbResult = RGB(LowByte(d.current->r), LowByte(d.current->g), LowByte(d.current->b));
    cc.lpCustColors = CustomColours();
    cc.Flags = CC_FULLOPEN | CC_RGBINIT;
    // Cancelling the chooser leaves the stop alone. Alpha is not part of the chooser and keeps its
    // value either way.
    if (ChooseColor(&cc)) {
        d.current->r = GetRValue(cc.rgbResult);
        d.current->g = GetGValue(cc.rgbResult);
        d.current->b = GetBValue(cc.rgbResult);
    }
    FillColorDialog(dialog, d.current);
    RepaintEverything(dialog, d);
}

// The number fields of the selected stop.
constexpr NumberField<COL> STOP_FIELDS[] = {
    {IDC_COLOR_R, &COL::r},
    {IDC_COLOR_G, &COL::g},
    {IDC_COLOR_B, &COL::b},
    {IDC_COLOR_A, &COL::a},
};

BOOL Command(HWND dialog, ColourDialog& d, int id, int code) {
    if (code == BN_CLICKED) {
        switch (id) {
            case IDC_COLOR_LOAD:
                Load(dialog, d);
                break;
            case IDC_COLOR_SAVE:
                SaveColourFile(dialog, *d.table);
                break;
            case IDC_COLOR_CANCEL:
            case IDC_COLOR_OK:
                EndDialog(dialog, 0);
                break;
            case IDC_COLOR_MIX:
                Mix(dialog, d);
                break;
            case MODE_MOVE:
            case MODE_INSERT:
            case MODE_DELETE:
                // The radio buttons' ids double as the mode values, so the id is stored directly.
                d.mode = id;
                break;
            default:
                break;  // "New" (507) has no action.
        }
    } else if (code == EN_KILLFOCUS) {
        // A field is read into the stop when it loses the focus, then all fields are written back
        // from the stop, so they show what is stored.
        if (d.current) {
            ReadNumberField(dialog, STOP_FIELDS, id, *d.current);
        }
        FillColorDialog(dialog, d.current);
        RepaintEverything(dialog, d);
    }
    return TRUE;
}

void SetAlphaFromBand(HWND dialog, ColourDialog& d, double v) {
    if (!d.current) return;
    // Position 0.5 stores 127.5. Only the marker, the colour strip and the alpha field depend on
    // this value, so the rest is not redrawn.
    d.current->a = 255 * v;
    DrawAlphaMarker(Item(dialog, IDC_COLOR_ALPHA_MARKERS), AlphaOf(d.current));
    DrawColorStrip(Item(dialog, IDC_COLOR_STRIP), *d.table);
    SetFieldNumber(dialog, IDC_COLOR_A, d.current->a);
}

// Acts on a press at position v. Successful inserts and deletes return after AfterChange has
// repainted; a move, a miss or a refusal breaks out to the marker redraw at the end.
void PressOnMarkers(HWND dialog, ColourDialog& d, double v) {
    switch (d.mode) {
        case MODE_MOVE: {
            COL* s = PickStop(*d.table, v);
            // With no stop picked, the old selection stays and the pointer is not confined.
            if (!s) break;
            d.current = s;
            RedrawMarkers(dialog, d);
            DrawSwatch(Item(dialog, IDC_COLOR_SWATCH), s);
            FillColorDialog(dialog, s);
            DrawAlphaMarker(Item(dialog, IDC_COLOR_ALPHA_MARKERS), AlphaOf(s));
            HoldCursorIn(dialog, IDC_COLOR_MARKERS, IDC_COLOR_STRIP);
            break;
        }
        case MODE_INSERT: {
            // InsertStop reports its own failure; the previous stop then stays selected and
            // nothing else changes.
            COL* s = InsertStop(d.table, v);
            if (!s) break;
            d.current = s;
            AfterChange(dialog, d);
            return;
        }
        case MODE_DELETE: {
            COL* s = PickStop(*d.table, v);
            if (!s) break;
            // The table must keep one stop; this also guarantees that the deleted stop has a
            // neighbour.
            if (CountStops(*d.table) == 1) {
                MessageBox(0, "Object needs at least one color !", "ERROR", MB_OK | MB_TASKMODAL);
                break;
            }
            // Deleting could release the stop another dialog has selected.
            if (ColourTableShownElsewhere(dialog, d.table)) {
                ShowParameterDialogOpen();
                break;
            }
            // Read before the removal, since the links go with the stop. In A, B, C, deleting B
            // selects A, and deleting A selects B.
            COL* neighbour = s->prev ? s->prev : s->next;
            RemoveAndRelease(RecordAlloc(), d.table, s);
            d.current = neighbour;
            AfterChange(dialog, d);
            return;
        }
        default:
            break;
    }
    RedrawMarkers(dialog, d);
}

// Tries the alpha band first, then the markers. A position of 0 means the point missed the band,
// so it never counts as a press.
BOOL ButtonDown(HWND dialog, ColourDialog& d, int x, int y) {
    double v = BandPosition(dialog, x, y, IDC_COLOR_ALPHA_MARKERS);
    if (v != 0) {
        SetAlphaFromBand(dialog, d, v);
        HoldCursorIn(dialog, IDC_COLOR_ALPHA_MARKERS, IDC_COLOR_ALPHA_STRIP);
        return TRUE;
    }
    v = BandPosition(dialog, x, y, IDC_COLOR_MARKERS);
    if (v != 0) PressOnMarkers(dialog, d, v);
    return TRUE;
}

BOOL MouseMove(HWND dialog, ColourDialog& d, WPARAM keys, int x, int y) {
    // Only a drag with the left button and nothing else held moves anything.
    if (keys != MK_LBUTTON) return TRUE;
    double v = BandPosition(dialog, x, y, IDC_COLOR_ALPHA_MARKERS);
    // Alpha can be dragged in every mode, whereas the markers below move only in "Move" and with a
    // stop selected.
    if (v != 0) {
        SetAlphaFromBand(dialog, d, v);
        return TRUE;
    }
    v = BandPosition(dialog, x, y, IDC_COLOR_MARKERS);
    if (v != 0 && d.mode == MODE_MOVE && d.current) {
        // The table is not re-sorted: a stop dragged past its neighbour keeps its list place.
        d.current->pos = v;
        DrawColorStrip(Item(dialog, IDC_COLOR_STRIP), *d.table);
        RedrawMarkers(dialog, d);
    }
    return TRUE;
}

// The cast to short keeps the sign: a low word of 0xFFFF is -1, not 65535.
int MouseX(LPARAM lParam) { return static_cast<short>(LOWORD(lParam)); }
int MouseY(LPARAM lParam) { return static_cast<short>(HIWORD(lParam)); }

}  // namespace

// A null stop leaves the number fields as they are and updates only the radio buttons, which fall
// back to "Move" when the dialog has no state.
void FillColorDialog(HWND dialog, const COL* stop) {
    if (stop) ShowNumberFields(dialog, STOP_FIELDS, *stop);
    const ColourDialog* d = Dialogs().Find(dialog);
    CheckRadioButton(dialog, MODE_MOVE, MODE_DELETE, d ? d->mode : MODE_MOVE);
}

double BandPosition(HWND dialog, int x, int y, int bandId) {
    HWND band = GetDlgItem(dialog, bandId);
    // The hit test asks which child lies under the point, so a point on another control or on bare
    // dialog gives 0.
    if (!band || ChildWindowFromPoint(dialog, POINT{x, y}) != band) return 0;
    RECT rc;
    GetClientRect(band, &rc);
    // A band 105 wide leaves 100 usable, so x = 25 gives 0.25.
    int usable = rc.right - rc.left - 5;
    if (usable <= 0) return 0;  // a band too narrow to hold a position
    // x is measured from the dialog's left edge, not the band's.
    return static_cast<double>(x) / usable;
}

RECT DragClipRect(HWND band, HWND strip) {
    RECT bandRc, stripRc;
    GetClientRect(band, &bandRc);
    GetClientRect(strip, &stripRc);
    // The marker area's top (colour_painting.h), so the pointer stays where the markers are.
    POINT topLeft = {3, MARKER_TOP};
    // The width comes from the strip and the height from the band, both in the band's coordinates:
    // a strip 200 wide puts the right edge at 198.
    POINT bottomRight = {stripRc.right - stripRc.left - 2, bandRc.bottom - bandRc.top - 2};
    ClientToScreen(band, &topLeft);
    ClientToScreen(band, &bottomRight);
    return {topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
}

// Compares the addresses of the head pointers, so two separate tables with equal colours do not
// match.
bool ColourTableShownElsewhere(HWND self, COL** table) {
    bool shown = false;
    Dialogs().ForEach([&](HWND dialog, const ColourDialog& d) {
        if (dialog != self && d.table == table) shown = true;
    });
    return shown;
}

// Walks the layers from first and compares the address of each one's cols head with every other
// dialog's table; a null first matches nothing.
bool ColourDialogOnLayerOf(HWND self, const TEX* first) {
    bool shown = false;
    Dialogs().ForEach([&](HWND dialog, const ColourDialog& d) {
        if (dialog == self) return;
        for (const TEX* layer = first; layer; layer = layer->next) {
            if (d.table == &layer->cols) shown = true;
        }
    });
    return shown;
}

BOOL COLORPARAMPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) return InitDialog(dialog, lParam);
    ColourDialog* d = Dialogs().ForMessage(dialog, message);
    // Messages that arrive before a state is attached, or after InitDialog got no table, are left
    // unhandled.
    if (!d) return 0;
    switch (message) {
        case WM_PAINT: {
            PAINTSTRUCT ps;
            BeginPaint(dialog, &ps);
            // BeginPaint and EndPaint mark the dialog as painted, without which WM_PAINT would
            // keep coming; the drawing itself goes to the child controls afterwards.
            EndPaint(dialog, &ps);
            RepaintEverything(dialog, *d);
            return TRUE;
        }
        case WM_COMMAND:
            // The id is all of wParam and the notification code the high word of lParam, as 16-bit
            // Windows packs WM_COMMAND.
            return Command(dialog, *d, wParam, HIWORD(lParam));
        case WM_LBUTTONDOWN:
            return ButtonDown(dialog, *d, MouseX(lParam), MouseY(lParam));
        case WM_MOUSEMOVE:
            return MouseMove(dialog, *d, wParam, MouseX(lParam), MouseY(lParam));
        case WM_LBUTTONUP:
            ClipCursor(NULL);
            return TRUE;
        default:
            return 0;
    }
}
