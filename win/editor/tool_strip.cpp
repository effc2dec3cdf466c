/*
 * Runs the strip dialog that shows an editor's view position and rotation and changes them through
 * typed numbers or held buttons. EDITFUNCTIONSPROC finds the EDITSTATE through the parent window
 * on each message, while ButtonOf and FieldValue map control ids to a component of viewPos or
 * viewRot. A change goes into that state first, and then the editor's area is invalidated so that
 * its own painting shows it. RepeatStep dispatches messages while a button is held, so other
 * handlers can run inside it, even one that destroys the dialog.
 */
#include "win/editor/tool_strip.h"

#include "win/accelerators.h"
#include "win/editor/editor_state.h"
#include "win/error_box.h"
#include "win/number_field.h"
#include "win/resources/lumodlg.h"
#include "win/workbench.h"

namespace {

// What one button changes: which view value, in which direction, shown in which field.
struct StripButton {
    bool rotation;  // viewRot rather than viewPos
    int axis;       // 0 x, 1 y, 2 z
    double sign;
    int field;
};

// Relies on consecutive button ids with the rotation pairs before the position pairs. Offset 3
// gives rotation, axis (3 % 6) / 2 = 1, sign +1 and field IDC_STRIP_ROT_X + 1; offset 10 gives
// position, axis 2 and sign -1.
bool ButtonOf(int id, StripButton* button) {
    if (id < IDC_STRIP_FIRST_BUTTON || id > IDC_STRIP_LAST_BUTTON) return false;
    const int k = id - IDC_STRIP_FIRST_BUTTON;  // 0..11: pairs (-, +) per axis
    button->rotation = k < 6;
    button->axis = (k % 6) / 2;
    button->sign = (k % 2 == 0) ? -1.0 : 1.0;
    button->field = (button->rotation ? IDC_STRIP_ROT_X : IDC_STRIP_POS_X) + button->axis;
    return true;
}

double* Component(VECTOR& v, int axis) { return axis == 0 ? &v.x : axis == 1 ? &v.y : &v.z; }

// The view value a field shows, or null for another id.
double* FieldValue(EDITSTATE& state, int id) {
    if (id >= IDC_STRIP_POS_X && id <= IDC_STRIP_POS_Z)
        return Component(state.viewPos, id - IDC_STRIP_POS_X);
    if (id >= IDC_STRIP_ROT_X && id <= IDC_STRIP_ROT_Z)
        return Component(state.viewRot, id - IDC_STRIP_ROT_X);
    return nullptr;
}

void RepaintEditorArea(HWND dialog, const EDITSTATE& state) {
    // FALSE asks for no background erase, since the editor's painting fills the whole area itself.
    InvalidateRect(GetParent(dialog), &state.area, FALSE);
}

void PaintStrip(HWND dialog) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(dialog, &ps);
    RECT rc;
    GetClientRect(dialog, &rc);
    HGDIOBJ oldBrush = SelectObject(dc, Workbench().hbrStrip);
    Rectangle(dc, rc.left, rc.top, rc.right, rc.bottom);
    SelectObject(dc, oldBrush);
    DrawBevel(dc, rc.left, rc.top, rc.right, rc.bottom, 0);
    EndPaint(dialog, &ps);
}

}  // namespace

void ShowVectors(HWND dialog, VECTOR a, VECTOR b) {
    if (!dialog) return;
    SetFieldNumber(dialog, IDC_STRIP_POS_X, a.x);
    SetFieldNumber(dialog, IDC_STRIP_POS_Y, a.y);
    SetFieldNumber(dialog, IDC_STRIP_POS_Z, a.z);
    SetFieldNumber(dialog, IDC_STRIP_ROT_X, b.x);
    SetFieldNumber(dialog, IDC_STRIP_ROT_Y, b.y);
    SetFieldNumber(dialog, IDC_STRIP_ROT_Z, b.z);
}

// The view moves once before the button is first tested, so even a short click gives one step. The
// steps grow by addition, 0.1, 0.6, 1.1, which moves the value by 0.1, 0.7 and 1.8 in total after
// three passes.
void RepeatStep(HWND dialog, int buttonId) {
    StripButton button;
    if (!ButtonOf(buttonId, &button)) return;
    double step = STEP_START;
    for (;;) {
        // The editor may have closed during the last pass: look its block up every time.
        if (!IsWindow(dialog)) return;
        EDITSTATE* state = EditStateOf(GetParent(dialog));
        if (!state) return;
        double* value = Component(button.rotation ? state->viewRot : state->viewPos, button.axis);
        *value += button.sign * step;
        SetFieldNumber(dialog, button.field, *value);
        RepaintEditorArea(dialog, *state);
        MSG msg;
        // Draining the queue lets the repaint happen and lets the button receive its release;
        // without it BM_GETSTATE below would keep reporting a pressed button.
        while (PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT) {  // keep the quit for the main loop and stop
                PostQuitMessage(int(msg.wParam));
                return;
            }
            DispatchWorkbenchMessage(&msg);
        }
        step += STEP_GROWTH;
        // A message just dispatched may have destroyed the dialog, so it is tested again before
        // its button is asked.
        if (!IsWindow(dialog)) return;
        if (!(SendDlgItemMessage(dialog, buttonId, BM_GETSTATE, 0, 0) & BST_PUSHED)) return;
    }
}

void DrawBevel(HDC dc, int x0, int y0, int x1, int y1, UINT state) {
    const WorkbenchResources& wb = Workbench();
    const bool pressed = (state & ODS_SELECTED) != 0;
    MoveTo(dc, x0, y1 - 1);
    HGDIOBJ oldPen = SelectObject(dc, pressed ? wb.hpenObject : wb.hpenWhite);
    LineTo(dc, x0, y0);
    LineTo(dc, x1 - 1, y0);
    if (pressed) {
        MoveTo(dc, x0 + 1, y1 - 1);
        LineTo(dc, x0 + 1, y0 + 1);
        LineTo(dc, x1 - 1, y0 + 1);
    }
    // The line goes on from the right end of the last top line, so no MoveTo is needed. The pen
    // returned here is dropped because oldPen already holds the one to restore.
    SelectObject(dc, pressed ? wb.hpenWhite : wb.hpenObject);
    LineTo(dc, x1 - 1, y1 - 1);
    LineTo(dc, x0, y1 - 1);
    SelectObject(dc, oldPen);
}

void DrawMyButton(HWND, int buttonId, const DRAWITEMSTRUCT& item) {
    HBITMAP bitmap = StripBitmap(buttonId);
    const int o = (item.itemState & ODS_SELECTED) ? 2 : 1;  // a pressed picture sits lower
    HDC memoryDc = CreateCompatibleDC(item.hDC);
    HGDIOBJ oldBitmap = SelectObject(memoryDc, bitmap);
    BITMAP info = {};
    // When the bitmap is missing or cannot be described, the error box replaces the picture, but
    // the cleanup and the bevel below still run.
    if (!bitmap || GetObject(bitmap, sizeof info, &info) == 0) {
        ShowErrorBox("DrawMyButton(): Missing bitmap !");
    } else {
        BitBlt(item.hDC, o, o, info.bmWidth, info.bmHeight, memoryDc, 0, 0, SRCCOPY);
    }
    SelectObject(memoryDc, oldBitmap);
    DeleteDC(memoryDc);
    DrawBevel(item.hDC, 0, 0, item.rcItem.right, item.rcItem.bottom, item.itemState);
}

BOOL EDITFUNCTIONSPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    EDITSTATE* state = EditStateOf(GetParent(dialog));
    switch (message) {
        case WM_INITDIALOG:
            if (state) ShowVectors(dialog, state->viewPos, state->viewRot);
            return TRUE;
        case WM_PAINT:
            PaintStrip(dialog);
            return TRUE;
        case WM_DRAWITEM: {
            const DRAWITEMSTRUCT& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
            if (item.itemAction == ODA_DRAWENTIRE) {
                DrawMyButton(dialog, int(item.CtlID), item);
            } else if (item.itemAction == ODA_SELECT) {
                DrawMyButton(dialog, int(item.CtlID), item);
                // This returns only when the hold ends. The editor may have closed by then, so
                // state, looked up at the top, must not be used after this call.
                if (item.itemState & ODS_SELECTED) RepeatStep(dialog, int(item.CtlID));
            }
            return TRUE;
        }
        case WM_MEASUREITEM: {
            MEASUREITEMSTRUCT& measure = *reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
            measure.CtlType = ODT_BUTTON;
            measure.CtlID = wParam;
            measure.itemWidth = 13;
            measure.itemHeight = 12;
            return TRUE;
        }
        case WM_COMMAND:
            // 16-bit Windows passes the notification code in the high word of lParam and the
            // control id in wParam.
            if (HIWORD(lParam) == EN_KILLFOCUS && state) {
                if (double* value = FieldValue(*state, int(wParam)))
                    GetFieldNumber(dialog, int(wParam), value);
                RepaintEditorArea(dialog, *state);
            }
            return TRUE;
    }
    return FALSE;
}
