// Harness input: mouse and keyboard events handed to the toolkit's window-system entry, the
// same path a user's input takes; menu commands through the menu's own actions; pixels as
// the screen shows them.

#include <QtTest/qtestkeyboard.h>
#include <QtTest/qtestmouse.h>
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QWheelEvent>
#include <QWindow>

#include "platform/win16/harness.h"
#include "platform/win16/qt/layer.h"
#include "platform/win16/qt/window_widget.h"

using namespace win16;

namespace harness {

namespace {

// Buttons down after the events sent so far, kept across calls and windows: a MouseDown without
// its MouseUp makes later moves drags and later wheel turns carry the button.
Qt::MouseButtons held;
// Milliseconds stamped on mouse events. It only grows: by 10 within a gesture, by 5000 before a
// new press.
int clock = 1000;

// Separate actions lie far apart in time, so that no two of them form a double click.
int NextAction() { return clock += 5000; }

Qt::KeyboardModifiers Modifiers(UINT keys) {
    Qt::KeyboardModifiers m;
    if (keys & MK_SHIFT) m |= Qt::ShiftModifier;
    if (keys & MK_CONTROL) m |= Qt::ControlModifier;
    if (keys & ALT_KEY) m |= Qt::AltModifier;
    return m;
}

Qt::MouseButton QtButton(Button b) {
    switch (b) {
        case Button::Left:
            return Qt::LeftButton;
        case Button::Right:
            return Qt::RightButton;
        case Button::Middle:
            return Qt::MiddleButton;
    }
    return Qt::NoButton;
}

// Where a mouse event goes. A null window means no widget was found and the test failure is
// already recorded, so the caller just stops.
struct Spot {
    QWindow* window = nullptr;
    QPointF local, global;
};

Spot Locate(HWND hwnd, int x, int y) {
    Spot s;
    QWidget* widget = InputWidget(hwnd);
    if (!widget) {
        ADD_FAILURE() << "No window " << hwnd << " to send input to.";
        return s;
    }
    QWidget* top = widget->window();
    // A top-level widget has no QWindow until its native window exists; winId() is called only to
    // create it.
    if (!top->windowHandle()) top->winId();
    s.window = top->windowHandle();
    // Relative to the top-level window, since that is where the event enters. The toolkit then
    // picks the receiver itself, so a widget covering the point or holding a mouse grab can get it
    // instead of hwnd's.
    s.local = widget->mapTo(top, QPoint(x, y));
    s.global = widget->mapToGlobal(QPoint(x, y));
    return s;
}

void Mouse(HWND hwnd, int x, int y, QEvent::Type type, Qt::MouseButton button, UINT keys,
           int timestamp) {
    Spot s = Locate(hwnd, x, y);
    if (!s.window) return;
    // The event must carry the buttons as they stand after it: pressing Left while Right is down
    // sends Left and Right, releasing Left then sends Right alone.
    if (type == QEvent::MouseButtonPress) held |= button;
    if (type == QEvent::MouseButtonRelease) held &= ~button;
    qt_handleMouseEvent(s.window, s.local, s.global, held, button, type, Modifiers(keys),
                        timestamp);
}

QWindow* FocusWindow() {
    QWidget* focus = QApplication::focusWidget();
    QWidget* top = focus ? focus->window() : QApplication::activeWindow();
    return top ? top->windowHandle() : nullptr;
}

// A key typed with modifiers, as a keyboard types it: the modifier keys go down first and up
// last.
void Key(int key, const QString& text, Qt::KeyboardModifiers modifiers) {
    QWindow* window = FocusWindow();
    if (!window) {
        ADD_FAILURE() << "No window has the keyboard focus.";
        return;
    }
    // Alt is not listed, so it only shows as a modifier on the key itself. Control+Shift+A goes
    // out as Control down, Shift down, A down, A up, Shift up, Control up.
    const std::pair<Qt::KeyboardModifier, int> held[] = {{Qt::ControlModifier, Qt::Key_Control},
                                                         {Qt::ShiftModifier, Qt::Key_Shift}};
    Qt::KeyboardModifiers down;
    for (auto [modifier, modifierKey] : held) {
        if (!(modifiers & modifier)) continue;
        down |= modifier;
        qt_handleKeyEvent(window, QEvent::KeyPress, modifierKey, down, QString());
    }
    qt_handleKeyEvent(window, QEvent::KeyPress, key, modifiers, text);
    qt_handleKeyEvent(window, QEvent::KeyRelease, key, modifiers, text);
    for (auto it = std::rbegin(held); it != std::rend(held); ++it) {
        if (!(modifiers & it->first)) continue;
        // Cleared before the event is sent, so a modifier's release no longer reports that
        // modifier, while its press above already does.
        down &= ~it->first;
        qt_handleKeyEvent(window, QEvent::KeyRelease, it->second, down, QString());
    }
}

}  // namespace

void MouseDown(HWND hwnd, int x, int y, Button button, UINT keys) {
    Mouse(hwnd, x, y, QEvent::MouseButtonPress, QtButton(button), keys, NextAction());
}

void MouseMove(HWND hwnd, int x, int y, UINT keys) {
    Mouse(hwnd, x, y, QEvent::MouseMove, Qt::NoButton, keys, clock += 10);
}

void MouseUp(HWND hwnd, int x, int y, Button button, UINT keys) {
    Mouse(hwnd, x, y, QEvent::MouseButtonRelease, QtButton(button), keys, clock += 10);
}

// Sent straight to the widget rather than through the window system, so x and y stay in its own
// coordinates. The turn is in eighths of a degree; an ordinary wheel notch is 120.
void Wheel(HWND hwnd, int x, int y, int turn, UINT keys) {
    QWidget* widget = InputWidget(hwnd);
    if (!widget) {
        ADD_FAILURE() << "No window " << hwnd << " to send input to.";
        return;
    }
    const QPointF at(x, y);
    QWheelEvent wheel(at, widget->mapToGlobal(at), QPoint(), QPoint(0, turn), held, Modifiers(keys),
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(widget, &wheel);
}

void Click(HWND hwnd, int x, int y, UINT keys) {
    MouseDown(hwnd, x, y, Button::Left, keys);
    MouseUp(hwnd, x, y, Button::Left, keys);
}

void DoubleClick(HWND hwnd, int x, int y, UINT keys) {
    Click(hwnd, x, y, keys);
    // Not MouseDown, whose jump of 5000 would keep the presses apart. From a clock of 1000 the
    // four events fall at 6000, 6010, 6020 and 6030, and the toolkit makes the double click
    // itself.
    Mouse(hwnd, x, y, QEvent::MouseButtonPress, Qt::LeftButton, keys, clock += 10);
    MouseUp(hwnd, x, y, Button::Left, keys);
}

void RightClick(HWND hwnd, int x, int y) {
    MouseDown(hwnd, x, y, Button::Right, 0);
    MouseUp(hwnd, x, y, Button::Right, 0);
}

void Drag(HWND hwnd, int x0, int y0, int x1, int y1, int steps, UINT keys) {
    MouseDown(hwnd, x0, y0, Button::Left, keys);
    steps = std::max(steps, 1);
    // Multiplying before dividing makes the last move land exactly on the end point: 0 to 10 in 3
    // steps gives 3, 6, 10.
    for (int i = 1; i <= steps; ++i)
        MouseMove(hwnd, x0 + (x1 - x0) * i / steps, y0 + (y1 - y0) * i / steps, keys);
    MouseUp(hwnd, x1, y1, Button::Left, keys);
}

void Focus(HWND hwnd) { SetFocus(hwnd); }

void ResizeByWindowManager(HWND hwnd, int clientWidth, int clientHeight) {
    Window* w = LiveWindow(hwnd);
    if (!w || !w->outer || !w->client || w->IsChild()) return;
    int menu = w->client->y();
    // A window of fixed size would clamp the resize, so its limits are lifted first; they are not
    // put back.
    w->outer->setMinimumSize(1, 1);
    w->outer->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    // The client's y is the height taken above it: a client height of 100 below a 20 pixel menu
    // needs an outer height of 120.
    w->outer->resize(clientWidth + ScrollBarWidth(w->style, w->kind), clientHeight + menu);
}

void CloseByWindowManager(HWND hwnd) {
    Window* w = LiveWindow(hwnd);
    if (w && w->outer && !w->IsChild()) w->outer->close();
}

void TypeText(HWND hwnd, const std::string& text) {
    if (hwnd) Focus(hwnd);
    for (QChar c : QString::fromUtf8(text.c_str())) {
        // Toolkit key codes for letters are those of the capitals, so 'a' and 'A' send the same
        // key without Shift, and only the text tells them apart.
        int key = c.toUpper().unicode();
        if (c == '\n') key = Qt::Key_Return;
        Key(key, QString(c), Qt::NoModifier);
    }
}

void PressKey(int vk, UINT keys) {
    QString text;
    if (vk == VK_RETURN) text = "\r";
    if (vk == VK_ESCAPE) text = QString(QChar(0x1B));
    if (vk == VK_TAB) text = "\t";
    int key = ToolkitKey(vk);
    // Toolkits report Shift+Tab as a key of its own, not as Tab with a modifier.
    if (key == Qt::Key_Tab && (keys & MK_SHIFT)) key = Qt::Key_Backtab;
    Key(key, text, Modifiers(keys));
}

bool ChooseMenuCommand(HWND window, UINT id) {
    QAction* action = MenuAction(GetMenu(window), id);
    if (!action || !action->isEnabled()) return false;
    action->trigger();
    return true;
}

COLORREF Pixel(HWND hwnd, int x, int y) {
    QWidget* widget = InputWidget(hwnd);
    // No RGB colour equals this value, as their top byte is zero.
    if (!widget) return 0xFFFFFFFF;
    QImage image = widget->grab(QRect(x, y, 1, 1)).toImage();
    if (image.isNull()) return 0xFFFFFFFF;
    return ToColorRef(image.pixel(0, 0));
}

bool SavePng(HWND hwnd, const std::string& path) {
    Window* w = LiveWindow(TopLevelOf(hwnd));
    if (!w || !w->outer) return false;
    return w->outer->grab().save(QString::fromUtf8(path.c_str()), "PNG");
}

std::string Text(HWND hwnd) {
    int n = GetWindowTextLength(hwnd);
    // One more than the length, for the terminating null that GetWindowText writes; the resize
    // below cuts it off again, along with anything after a shorter text.
    std::string s(static_cast<std::size_t>(n) + 1, '\0');
    GetWindowText(hwnd, s.data(), n + 1);
    s.resize(std::strlen(s.c_str()));
    return s;
}

}  // namespace harness
