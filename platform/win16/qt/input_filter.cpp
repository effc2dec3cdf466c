// Input to layer windows that the toolkit would otherwise handle itself: input to disabled
// windows is dropped, and the dialog keys (Tab, Enter, Escape) become key messages, so the
// message loop that runs decides what they do. Edit fields and combo boxes, whose toolkit
// widgets handle their keys themselves, hand the modifier keys and every key typed with Ctrl
// to the queue too: the program's loop may take such a key as an accelerator, and the control
// gets it when the message reaches its procedure (ReplayKey).

#include <QApplication>
#include <QKeyEvent>

#include "platform/win16/qt/layer.h"
#include "platform/win16/qt/window_widget.h"

namespace win16 {

namespace {

bool IsInput(QEvent::Type t) {
    switch (t) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::Wheel:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
            return true;
        default:
            return false;
    }
}

bool IsDialogKey(int key) {
    return key == Qt::Key_Tab || key == Qt::Key_Backtab || key == Qt::Key_Return ||
           key == Qt::Key_Enter || key == Qt::Key_Escape;
}

bool TakesKeysItself(HWND hwnd) {
    Window* w = LiveWindow(hwnd);
    return w && (w->kind == ControlKind::Edit || w->kind == ControlKind::ComboBox);
}

// Keys of an edit field or combo box that go through the queue first.
bool QueuedFirst(const QKeyEvent& key) {
    if (key.key() == Qt::Key_Control || key.key() == Qt::Key_Shift) return true;
    return (key.modifiers() & Qt::ControlModifier) != 0;
}

class InputFilter : public QObject {
  protected:
    bool eventFilter(QObject* receiver, QEvent* event) override {
        if (!IsInput(event->type()) || !receiver->isWidgetType()) return false;
        auto* widget = static_cast<QWidget*>(receiver);
        if (widget->window()->windowType() == Qt::Popup) return false;
        HWND hwnd = WindowOfWidget(widget);
        if (!hwnd) return false;
        HWND top = TopLevelOf(hwnd);
        if (!IsEffectivelyEnabled(hwnd) || !IsEffectivelyEnabled(top)) return true;
        if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
            auto* key = static_cast<QKeyEvent*>(event);
            if (ReplayingKey()) return false;
            if (IsDialogKey(key->key()) || (TakesKeysItself(hwnd) && QueuedFirst(*key))) {
                PostKey(hwnd, key, event->type() == QEvent::KeyPress);
                return true;
            }
        }
        return false;
    }
};

}  // namespace

void InstallInputFilter() {
    static InputFilter* filter = nullptr;
    if (filter) return;
    filter = new InputFilter;
    QApplication::instance()->installEventFilter(filter);
}

}  // namespace win16
