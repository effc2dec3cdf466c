// Dialogs from templates: modal (DialogBoxParam: the owner is disabled and a loop runs until
// EndDialog, every other window keeps receiving its messages) and modeless (CreateDialog).
// Inside a modal dialog Escape sends IDCANCEL, Enter the default button's command and Tab
// moves the focus; what the procedure does with IDCANCEL is its own choice.

#include <QApplication>
#include <QPalette>

#include "platform/win16/qt/layer.h"
#include "platform/win16/qt/mnemonic.h"

namespace win16 {

namespace {

// Builds dialogs from templates, runs the modal ones and turns keys into commands and focus moves.
// DialogBoxParam and CreateDialogParam both go through CreateFromTemplate, which creates the
// window and its controls, attaches a DialogState and sends WM_INITDIALOG. DialogWindowProc offers
// messages to the dialog's procedure before applying its own defaults. EndDialog records the
// result in that state; the modal loop sees the mark, and DialogBoxParam reads the result before
// destroying the window. A procedure may destroy its own window, so a Window pointer must not be
// used after a call into one without a new lookup.
bool IsPushButton(const Window& w) {
    return IsButtonStyle(w, BS_PUSHBUTTON) || IsButtonStyle(w, BS_DEFPUSHBUTTON);
}

// Controls the Tab key stops at: those with WS_TABSTOP; when a template marks none, every
// edit, combo box and push button, so that such dialogs can still be walked with the keyboard.
std::vector<HWND> TabStops(const Window& dialog) {
    std::vector<HWND> marked, natural;
    for (HWND child : dialog.children) {
        Window* c = LiveWindow(child);
        // Hidden and disabled controls drop out before the style is looked at, so a dialog whose
        // marked controls are all disabled falls back to the natural stops too.
        if (!c || !c->visible || !c->enabled) continue;
        if (c->style & WS_TABSTOP) marked.push_back(child);
        if (c->kind == ControlKind::Edit || c->kind == ControlKind::ComboBox || IsPushButton(*c))
            natural.push_back(child);
    }
    return marked.empty() ? natural : marked;
}

// Takes the first match in child order, even a disabled one; SendCommand then drops the command.
HWND DefaultButton(const Window& dialog) {
    for (HWND child : dialog.children)
        if (Window* c = LiveWindow(child); c && IsButtonStyle(*c, BS_DEFPUSHBUTTON)) return child;
    return 0;
}

void SendCommand(HWND dialog, int id) {
    HWND item = GetDlgItem(dialog, id);
    // A disabled button blocks its command, but a missing one does not: Escape sends IDCANCEL even
    // to a dialog without a Cancel button.
    if (item && !IsWindowEnabled(item)) return;
    SendMessage(dialog, WM_COMMAND, static_cast<WPARAM>(id), MAKELONG(item, BN_CLICKED));
}

QColor DialogColour() { return QApplication::palette().color(QPalette::Window); }

HWND CreateFromTemplate(const DIALOG_DATA* t, HWND parent, DLGPROC proc, LPARAM param, bool modal) {
    // WS_VISIBLE is held back so that the window stays hidden while controls are added and
    // WM_INITDIALOG runs; the callers show it afterwards.
    DWORD style = t->style & ~WS_VISIBLE;
    bool child = (style & WS_CHILD) != 0;
    if (child && !LiveWindow(parent)) return 0;
    QMargins frame = FrameForStyle(style, ControlKind::Dialog, child, 0);
    int cw = DialogUnitsX(t->cx), ch = DialogUnitsY(t->cy);
    QPoint at(DialogUnitsX(t->x), DialogUnitsY(t->y));
    // Template positions count from the owner's client area unless DS_ABSALIGN makes them screen
    // positions. A child dialog needs no shift, as its position is already relative to its parent.
    if (!child && !(t->style & DS_ABSALIGN) && LiveWindow(parent)) {
        POINT origin{0, 0};
        ClientToScreen(parent, &origin);
        at += QPoint(origin.x, origin.y);
    }
    // The template size is that of the client area, so the frame is added around it: 100 units
    // across with a one-pixel border make 150 + 2 = 152 pixels.
    HWND dialog = CreateWindow("LumoDialog", t->caption ? t->caption : "", style, at.x(), at.y(),
                               cw + frame.left() + frame.right(), ch + frame.top() + frame.bottom(),
                               parent, 0, WindowSystem().instance, nullptr);
    Window* w = LiveWindow(dialog);
    if (!w) return 0;
    // The layer's base units are those of one face, so a template that names a font gets
    // that face whatever its point size.
    if (w->client && t->pointSize > 0) w->client->setFont(DialogFont());
    for (int i = 0; i < t->itemCount; ++i) {
        const DIALOGITEM_DATA& item = t->items[i];
        HWND control =
            CreateWindow(item.className, item.text ? item.text : "",
                         item.style | WS_CHILD | WS_VISIBLE, DialogUnitsX(item.x),
                         DialogUnitsY(item.y), DialogUnitsX(item.cx), DialogUnitsY(item.cy), dialog,
                         static_cast<HMENU>(item.id), WindowSystem().instance, nullptr);
        if (!control) {
            // One control that cannot be created fails the whole dialog, so a procedure never
            // starts with an item missing.
            DestroyWindow(dialog);
            return 0;
        }
    }
    w = LiveWindow(dialog);
    // DialogWindowProc passes nothing to the procedure until this state exists, so messages sent
    // while the controls are being created do not reach it ahead of WM_INITDIALOG.
    w->dialog = std::make_unique<DialogState>();
    w->dialog->proc = proc;
    w->dialog->modal = modal;
    std::vector<HWND> stops = TabStops(*w);
    HWND first = stops.empty() ? 0 : stops.front();
    HWND before = GetFocus();
    // TRUE asks for the focus to go to the first tab stop, which was passed as wParam. After
    // FALSE, the focus is compared with the one before: if the procedure did not move it into the
    // dialog, the choice is left for GiveFirstFocus.
    if (SendMessage(dialog, WM_INITDIALOG, first, param)) {
        if (first && LiveWindow(first)) MoveFocus(first, Qt::TabFocusReason);
    } else if (Window* d = LiveWindow(dialog);
               d && (GetFocus() == before || !IsInside(GetFocus(), dialog))) {
        d->dialog->firstFocus = true;
    }
    // The procedure may have destroyed the dialog during WM_INITDIALOG, which the callers see as a
    // failed creation.
    return LiveWindow(dialog) ? dialog : 0;
}

// A modal dialog whose procedure set no focus at WM_INITDIALOG (and returned FALSE): when it
// is shown its first tab stop takes the focus, as the keyboard gives it.
void GiveFirstFocus(HWND dialog) {
    Window* d = LiveWindow(dialog);
    if (!d || d->dialog->ended || !d->dialog->firstFocus) return;
    std::vector<HWND> stops = TabStops(*d);
    if (!stops.empty()) MoveFocus(stops.front(), Qt::TabFocusReason);
}

}  // namespace

void CreateDialogWidgets(Window& w) {
    if (!w.client) return;
    // The background is painted in answer to WM_ERASEBKGND, which the procedure may handle itself,
    // so the toolkit must not fill it as well.
    w.client->setAutoFillBackground(false);
}

LRESULT DialogWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    Window* w = LiveWindow(hwnd);
    if (!w) return 0;
    if (w->dialog && w->dialog->proc) {
        BOOL handled = w->dialog->proc(hwnd, message, wParam, lParam);
        // Returned even when it is FALSE, because CreateFromTemplate reads it as the choice about
        // the focus.
        if (message == WM_INITDIALOG) return handled;
        if (handled) return handled;
        if (!(w = LiveWindow(hwnd))) return 0;
    }
    switch (message) {
        case WM_CLOSE:
            // Closing becomes a cancel command, so the procedure decides whether the dialog ends;
            // DefWindowProc would destroy the window at once.
            PostMessage(hwnd, WM_COMMAND, IDCANCEL, MAKELONG(GetDlgItem(hwnd, IDCANCEL), 0));
            return 0;
        case WM_ERASEBKGND:
            EraseBackground(*w, static_cast<HDC>(wParam), ToColorRef(DialogColour().rgb()));
            return 1;
        default:
            return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

bool HandleDialogKey(HWND dialog, const MSG& msg) {
    if (msg.message != WM_KEYDOWN && msg.message != WM_CHAR && msg.message != WM_SYSCHAR)
        return false;
    if (!IsInside(msg.hwnd, dialog)) return false;
    Window* d = LiveWindow(dialog);
    if (!d) return false;
    if (msg.message == WM_SYSCHAR) return HandleMnemonic(dialog, static_cast<char>(msg.wParam));
    // The key-down of these three keys has already done the work, so their characters are
    // swallowed before a control can receive them.
    if (msg.message == WM_CHAR)
        return msg.wParam == '\r' || msg.wParam == 0x1B || msg.wParam == '\t';
    switch (msg.wParam) {
        case VK_ESCAPE:
            SendCommand(dialog, IDCANCEL);
            return true;
        case VK_RETURN: {
            Window* focus = LiveWindow(GetFocus());
            // A focused push button wins over the default button, and IDOK serves a dialog that
            // has neither.
            int id = IDOK;
            if (focus && focus->parent == dialog && IsPushButton(*focus))
                id = focus->id;
            else if (HWND def = DefaultButton(*d))
                id = LiveWindow(def)->id;
            SendCommand(dialog, id);
            return true;
        }
        case VK_TAB: {
            std::vector<HWND> stops = TabStops(*d);
            if (stops.empty()) return true;
            auto it = std::find(stops.begin(), stops.end(), GetFocus());
            bool back = (GetKeyState(VK_SHIFT) & 0x8000) != 0;
            // With the focus on no stop, Tab goes to the first one. Otherwise the index wraps:
            // with n = 3, going back from 0 gives (0 + 3 - 1) % 3 = 2. Adding n first keeps the
            // unsigned value from passing below zero.
            std::size_t n = stops.size(),
                        i = it == stops.end() ? 0 : std::size_t(it - stops.begin());
            if (it != stops.end()) i = back ? (i + n - 1) % n : (i + 1) % n;
            MoveFocus(stops[i], back ? Qt::BacktabFocusReason : Qt::TabFocusReason);
            return true;
        }
        default:
            return false;
    }
}

}  // namespace win16

using namespace win16;

int DialogBoxParam(HINSTANCE, LPCSTR templateName, HWND owner, DLGPROC proc, LPARAM param) {
    const DIALOG_DATA* t = FindDialogResource(templateName);
    if (!t || (owner && !LiveWindow(owner))) return -1;
    // The top-level window is disabled rather than the control or child that was passed, so that
    // the whole owner stops taking input.
    HWND top = owner ? TopLevelOf(owner) : 0;
    HWND dialog = CreateFromTemplate(t, top, proc, param, true);
    if (!dialog) return -1;
    // Remembers whether this call did the disabling; an owner that was already disabled, say by an
    // outer dialog, stays so afterwards.
    bool disabledOwner = top && LiveWindow(top)->enabled;
    if (disabledOwner) EnableWindow(top, FALSE);
    // A procedure that calls EndDialog during WM_INITDIALOG gets its result returned without the
    // dialog being shown or the loop run.
    if (!LiveWindow(dialog)->dialog->ended) {
        ShowWindow(dialog, SW_SHOWNORMAL);
        GiveFirstFocus(dialog);
        RunLoopUntil([dialog] { return !LiveWindow(dialog) || LiveWindow(dialog)->dialog->ended; },
                     dialog);
    }
    // Read before DestroyWindow, as the state belongs to the window. A dialog destroyed without
    // EndDialog gives -1.
    int result = LiveWindow(dialog) && LiveWindow(dialog)->dialog->ended
                     ? LiveWindow(dialog)->dialog->result
                     : -1;
    // The owner is enabled while the dialog still exists, so it can take input again by the time
    // it is activated below.
    if (disabledOwner && LiveWindow(top)) EnableWindow(top, TRUE);
    if (LiveWindow(dialog)) DestroyWindow(dialog);
    if (LiveWindow(top) && LiveWindow(top)->outer) {
        LiveWindow(top)->outer->activateWindow();
        QApplication::setActiveWindow(LiveWindow(top)->outer);
    }
    return result;
}

int DialogBox(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC proc) {
    return DialogBoxParam(instance, templateName, owner, proc, 0);
}

HWND CreateDialogParam(HINSTANCE, LPCSTR templateName, HWND parent, DLGPROC proc, LPARAM param) {
    const DIALOG_DATA* t = FindDialogResource(templateName);
    if (!t) return 0;
    HWND dialog = CreateFromTemplate(t, parent, proc, param, false);
    // Shown only if the template asks for it and the procedure has not already ended the dialog.
    if (dialog && (t->style & WS_VISIBLE) && !LiveWindow(dialog)->dialog->ended)
        ShowWindow(dialog, SW_SHOWNORMAL);
    return dialog;
}

HWND CreateDialog(HINSTANCE instance, LPCSTR templateName, HWND parent, DLGPROC proc) {
    return CreateDialogParam(instance, templateName, parent, proc, 0);
}

void EndDialog(HWND dialog, int result) {
    Window* w = LiveWindow(dialog);
    if (!w || !w->dialog) return;
    // Nothing is destroyed here, so the procedure can go on using its window until it returns; for
    // a modal dialog the loop in DialogBoxParam notices the mark.
    w->dialog->ended = true;
    w->dialog->result = result;
    // A modeless dialog is hidden; it is destroyed with its parent or by DestroyWindow.
    if (!w->dialog->modal) ShowWindow(dialog, SW_HIDE);
}
