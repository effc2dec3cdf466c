// Mnemonics inside a dialog: which control a letter typed with Alt reaches, and what it does
// there (mnemonic.h).

#include "platform/win16/qt/mnemonic.h"

#include <QAbstractButton>
#include <cctype>

namespace win16 {

namespace {

bool Shown(const Window& w) { return w.visible && IsEffectivelyEnabled(w.hwnd); }

bool IsGroupBox(const Window& w) { return IsButtonStyle(w, BS_GROUPBOX); }

// Controls that can hold the focus: fields, lists and buttons, not labels and frames.
bool TakesFocus(const Window& w) {
    if (!Shown(w) || !w.outer) return false;
    if (w.kind == ControlKind::Edit || w.kind == ControlKind::ComboBox) return true;
    return w.kind == ControlKind::Button && !IsGroupBox(w) && !IsButtonStyle(w, BS_OWNERDRAW);
}

char LetterOf(const Window& w) {
    if (w.kind == ControlKind::Static && (w.style & SS_NOPREFIX)) return 0;
    if (w.kind != ControlKind::Static && w.kind != ControlKind::Button) return 0;
    return MnemonicLetter(w.text);
}

// The child of the dialog that is or holds the focus; children.size() if none.
std::size_t FocusIndex(const Window& dialog) {
    HWND focus = GetFocus();
    for (std::size_t i = 0; i < dialog.children.size(); ++i)
        if (IsInside(focus, dialog.children[i])) return i;
    return dialog.children.size();
}

}  // namespace

char MnemonicLetter(const std::string& text) {
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != '&') continue;
        if (text[i + 1] == '&') {
            ++i;
            continue;
        }
        return static_cast<char>(std::tolower(static_cast<unsigned char>(text[i + 1])));
    }
    return 0;
}

bool HandleMnemonic(HWND dialog, char letter) {
    Window* d = LiveWindow(dialog);
    if (!d) return false;
    const std::vector<HWND> children = d->children;
    std::vector<std::size_t> matches;
    for (std::size_t i = 0; i < children.size(); ++i)
        if (Window* c = LiveWindow(children[i]); c && Shown(*c) && LetterOf(*c) == letter)
            matches.push_back(i);
    if (matches.empty()) return true;  // No control has it; the letter goes nowhere.
    // The first control with the letter after the one with the focus, round to the start.
    const std::size_t focus = FocusIndex(*d);
    std::size_t chosen = matches.front();
    for (std::size_t i : matches) {
        if (focus < children.size() && i > focus) {
            chosen = i;
            break;
        }
    }
    Window* c = LiveWindow(children[chosen]);
    // A label or group box leads to the next control that takes the focus.
    HWND target = 0;
    for (std::size_t i = chosen; i < children.size() && !target; ++i)
        if (Window* t = LiveWindow(children[i]); t && TakesFocus(*t)) target = t->hwnd;
    if (!target) return true;
    // The focus moves first, as with a click, so a field left for a button has told the dialog
    // its value before the button's command; a button whose letter is its own is then pressed.
    MoveFocus(target, Qt::ShortcutFocusReason);
    if (c->hwnd == target && matches.size() == 1)
        if (Window* t = LiveWindow(target))
            if (auto* b = qobject_cast<QAbstractButton*>(t->outer.data())) b->click();
    return true;
}

}  // namespace win16
