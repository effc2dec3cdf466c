// What the built-in controls share: notifications to the parent, enabling, texts, dialog
// units, and the dialog functions that address controls by id.

#include "platform/win16/qt/layer.h"

namespace win16 {

// Gives the controls their shared plumbing: notices to the parent, the widget to be created in,
// enabling, texts and unit conversion. Notices are posted as WM_COMMAND, with the control's handle
// and the code packed into lParam, and are dropped when the parent is gone. The functions that
// take a dialog and an id find the control through GetDlgItem and then act on its window, so a
// missing control gives 0 or no effect.
void NotifyParent(const Window& control, WORD code) {
    if (!control.IsChild() || !LiveWindow(control.parent)) return;
    Post(control.parent, WM_COMMAND, static_cast<WPARAM>(control.id), MAKELONG(control.hwnd, code));
}

// A parent with a separate client widget holds its controls there, otherwise in its outer widget.
QWidget* ControlParentWidget(const Window& control) {
    Window* p = LiveWindow(control.parent);
    if (!p) return nullptr;
    return p->client ? p->client.data() : p->outer.data();
}

bool IsButtonStyle(const Window& w, DWORD buttonStyle) {
    return w.kind == ControlKind::Button && (w.style & 0x0F) == buttonStyle;
}

void UpdateControlEnabled(Window& w) {
    if (w.kind == ControlKind::None || w.kind == ControlKind::Dialog) return;
    if (w.outer) w.outer->setEnabled(w.enabled);
}

void SetControlText(Window& w, const std::string& text) {
    if (w.control) w.control->SetText(w, text);
}

// Drops each single "&" and turns a doubled one into a literal "&": "&Save && E&xit" becomes "Save
// & Exit". A trailing "&" is dropped too.
QString MnemonicFree(const std::string& text) {
    QString out;
    QString in = ToQString(text);
    for (int i = 0; i < in.size(); ++i) {
        if (in[i] == '&' && i + 1 < in.size()) {
            ++i;
            out += in[i];
        } else if (in[i] != '&') {
            out += in[i];
        }
    }
    return out;
}

// Adding half the divisor, with the sign of du, rounds to the nearest pixel and halves away from
// zero, because integer division truncates: 3 gives 20 / 4 = 5 and -3 gives -5.
int DialogUnitsX(int du) { return (du * 6 + (du >= 0 ? 2 : -2)) / 4; }
int DialogUnitsY(int du) { return (du * 13 + (du >= 0 ? 4 : -4)) / 8; }

}  // namespace win16

using namespace win16;

HWND GetDlgItem(HWND dialog, int id) {
    Window* w = LiveWindow(dialog);
    if (!w) return 0;
    // Looks at direct children only; with duplicate ids the first in the list wins.
    for (HWND child : w->children)
        if (Window* c = LiveWindow(child); c && c->id == id) return child;
    return 0;
}

int GetDlgCtrlID(HWND control) {
    Window* w = LiveWindow(control);
    return w && w->IsChild() ? w->id : 0;
}

void SetDlgItemText(HWND dialog, int id, LPCSTR text) {
    if (HWND item = GetDlgItem(dialog, id)) SetWindowText(item, text);
}

int GetDlgItemText(HWND dialog, int id, LPSTR buffer, int size) {
    HWND item = GetDlgItem(dialog, id);
    if (!item) {
        // Leaves the caller an empty string instead of old buffer contents.
        if (buffer && size > 0) buffer[0] = '\0';
        return 0;
    }
    return GetWindowText(item, buffer, size);
}

LRESULT SendDlgItemMessage(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam) {
    HWND item = GetDlgItem(dialog, id);
    return item ? SendMessage(item, message, wParam, lParam) : 0;
}

// Both ends of the range are included and ids without a control are skipped. A checkId outside the
// range clears them all.
void CheckRadioButton(HWND dialog, int firstId, int lastId, int checkId) {
    for (int id = firstId; id <= lastId; ++id)
        if (HWND item = GetDlgItem(dialog, id))
            SendMessage(item, BM_SETCHECK, id == checkId ? BST_CHECKED : BST_UNCHECKED, 0);
}

void CheckDlgButton(HWND dialog, int id, UINT check) {
    SendDlgItemMessage(dialog, id, BM_SETCHECK, static_cast<WPARAM>(check), 0);
}

UINT IsDlgButtonChecked(HWND dialog, int id) {
    return static_cast<UINT>(SendDlgItemMessage(dialog, id, BM_GETCHECK, 0, 0));
}
