#pragma once

// Mnemonics of dialog controls: the letter after "&" in a button's, a group box's or a label's
// text, underlined, and typed with Alt to reach the control.
//
// The toolkit underlines a control's letter when the control takes that letter as a shortcut,
// and on its own it hands a letter that several controls share to them in turn, one per key
// press whenever it was pressed last. So its shortcut only starts the layer's own handling: a
// WM_SYSCHAR to the control, queued with the other input, which the dialog's loop turns into
// what the letter means there (HandleMnemonic): the first control with that letter after the
// one that has the focus.

#include <QEvent>
#include <QKeySequence>
#include <QShortcutEvent>

#include "platform/win16/qt/layer.h"

namespace win16 {

// The letter that text marks with "&" ("&&" is a plain "&"), in lower case; 0 if none.
char MnemonicLetter(const std::string& text);

// A control's toolkit widget whose shortcut (its mnemonic) is handed to the layer.
template <class Widget>
class MnemonicWidget : public Widget {
  public:
    template <class... Args>
    explicit MnemonicWidget(HWND hwnd, Args&&... args)
        : Widget(std::forward<Args>(args)...), hwnd_(hwnd) {}

  protected:
    bool event(QEvent* event) override {
        if (event->type() != QEvent::Shortcut) return Widget::event(event);
        const QKeySequence key = static_cast<QShortcutEvent*>(event)->key();
        const int letter = key.isEmpty() ? 0 : key[0].key();
        if (LiveWindow(hwnd_) && letter >= Qt::Key_A && letter <= Qt::Key_Z)
            Post(hwnd_, WM_SYSCHAR, static_cast<WPARAM>('a' + (letter - Qt::Key_A)), 0);
        else if (LiveWindow(hwnd_) && letter >= Qt::Key_0 && letter <= Qt::Key_9)
            Post(hwnd_, WM_SYSCHAR, static_cast<WPARAM>('0' + (letter - Qt::Key_0)), 0);
        return true;
    }

  private:
    HWND hwnd_;
};

// Inside a dialog's loop: the control with `letter` after the focus gets it (a push button
// with a letter of its own is pressed, a radio button or check box is clicked; a label or
// group box gives the focus to the control that follows it). True: the letter was the
// dialog's.
bool HandleMnemonic(HWND dialog, char letter);

}  // namespace win16
