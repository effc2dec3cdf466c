// Input to layer windows that the toolkit would otherwise handle itself: input to disabled
// windows is dropped, and the dialog keys (Tab, Enter, Escape) become key messages, so the
// message loop that runs decides what they do.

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
            if (IsDialogKey(key->key())) {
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
