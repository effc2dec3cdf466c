// Toolkit widgets of layer windows and the conversion of their input into messages.

#include "platform/win16/qt/window_widget.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

namespace win16 {

// Turns the Qt events of a layer window's widgets into queued Win16 messages, so that no window
// procedure runs inside Qt's event handling. The frame lays out menu bar, client and scroll bar
// and reports closing, moving and sizing; the surface shows the window's image and passes input to
// PostMouse and PostKey. Both widgets keep only the handle and look the window up with LiveWindow
// before using its state, since an event can arrive after the window is gone. ReplayKey goes the
// other way and makes a Qt key event from a message.
FrameWidget::FrameWidget(HWND hwnd, QWidget* parent) : QWidget(parent), hwnd_(hwnd) {
    BindWidget(this, hwnd);
    // Closing only asks the program, through closeEvent, so Qt must not delete a top-level frame
    // by itself.
    if (!parent) setAttribute(Qt::WA_DeleteOnClose, false);
}

void FrameWidget::SetMenuBar(QWidget* bar) {
    // A null bar removes the menu, and MenuHeight is 0 from then on. Nothing is laid out here;
    // PlaceClient or the next resize does that.
    menuBar_ = bar;
    if (bar) {
        bar->setParent(this);
        // Needed after setParent, which hides the widget it moves.
        bar->show();
    }
}

void FrameWidget::SetScrollBar(QWidget* bar) {
    scrollBar_ = bar;
    bar->show();
}

// Beside the client area, as high as it.
void FrameWidget::PlaceScrollBar() {
    if (!scrollBar_ || !client_) return;
    const QRect c = client_->geometry();
    // QRect::right() is the last column inside, so a client over columns 0 to 199 puts the bar at
    // 200.
    scrollBar_->setGeometry(c.right() + 1, c.top(), SCROLL_BAR_WIDTH, c.height());
}

// Asks for the preferred height, which is valid even before the bar has been given its geometry.
int FrameWidget::MenuHeight() const { return menuBar_ ? menuBar_->sizeHint().height() : 0; }

void FrameWidget::PlaceClient(QWidget* client, const QMargins& inset) {
    client_ = client;
    if (menuBar_) menuBar_->setGeometry(0, 0, width(), MenuHeight());
    // Only the inset is taken off, so it must already include the menu's height and the scroll
    // bar's width. The client has to be placed before PlaceScrollBar, which reads its geometry.
    client->setGeometry(QRect(QPoint(0, 0), size()).marginsRemoved(inset));
    PlaceScrollBar();
}

void FrameWidget::paintEvent(QPaintEvent*) {
    Window* w = LiveWindow(hwnd_);
    // Only bordered child windows draw their own edge; a top-level frame has its border from the
    // window manager.
    if (!w || !w->IsChild() || !(w->style & WS_BORDER)) return;
    QPainter painter(this);
    painter.setPen(Qt::black);
    // A one-pixel outline reaches one pixel past the given size, hence the -1 to keep the right
    // and bottom lines inside.
    painter.drawRect(0, 0, width() - 1, height() - 1);
}

void FrameWidget::closeEvent(QCloseEvent* event) {
    // The window manager's close button asks the window procedure.
    event->ignore();
    // The ignored event leaves the frame open; whether it goes is decided when WM_CLOSE is taken
    // from the queue.
    if (LiveWindow(hwnd_)) Post(hwnd_, WM_CLOSE, 0, 0);
}

void FrameWidget::moveEvent(QMoveEvent*) {
    Window* w = LiveWindow(hwnd_);
    if (!w || w->IsChild() || !isVisible()) return;
    QPoint clientTopLeft = geometry().topLeft();
    // Qt's geometry starts at the menu bar, while frame.top() counts caption and menu. With frame
    // margins 4 and 42, a menu of 20 and geometry at (100, 100), the window is at (96, 78) and the
    // client at (100, 120).
    QPoint windowTopLeft = clientTopLeft - QPoint(w->frame.left(), w->frame.top() - MenuHeight());
    // A position already held in rect posts nothing, so only real changes give WM_MOVE.
    if (windowTopLeft != w->rect.topLeft()) {
        w->rect.moveTopLeft(windowTopLeft);
        Post(hwnd_, WM_MOVE, 0, MAKELONG(clientTopLeft.x(), clientTopLeft.y() + MenuHeight()));
    }
}

void FrameWidget::resizeEvent(QResizeEvent*) {
    Window* w = LiveWindow(hwnd_);
    if (!w) return;
    if (menuBar_) menuBar_->setGeometry(0, 0, width(), MenuHeight());
    if (w->IsChild()) return;  // Child sizes only change through MoveWindow.
    // The client is what menu and scroll bar leave over: a height of 200 with a menu of 20 gives
    // 180.
    QSize client(width() - (scrollBar_ ? SCROLL_BAR_WIDTH : 0), height() - MenuHeight());
    if (client_) client_->setGeometry(0, MenuHeight(), client.width(), client.height());
    PlaceScrollBar();
    ClientResizedByUser(hwnd_, client);
}

void FrameWidget::changeEvent(QEvent* event) {
    // Qt sends this event on losing activation too; isActiveWindow picks out the gain.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) BringToTop(hwnd_);
    QWidget::changeEvent(event);
}

SurfaceWidget::SurfaceWidget(HWND hwnd, QWidget* parent) : QWidget(parent), hwnd_(hwnd) {
    BindWidget(this, hwnd);
    // Without tracking, Qt reports moves only while a button is down, and WM_MOUSEMOVE is wanted
    // without one as well.
    setMouseTracking(true);
    // Promises Qt that paintEvent fills every exposed pixel, so the background is not cleared
    // first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void SurfaceWidget::paintEvent(QPaintEvent* event) {
    Window* w = LiveWindow(hwnd_);
    if (!w) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    // Surface and widget share coordinates, so each exposed rectangle is copied from the same
    // place in the image.
    for (const QRect& r : event->region()) painter.drawImage(r.topLeft(), w->surface, r);
}

static UINT ButtonMessage(const Window& w, Qt::MouseButton button, bool down, bool dbl) {
    // A class without CS_DBLCLKS gets a plain button-down for the second press. The middle button
    // has no double-click message here, and other buttons give 0, which PostButton drops.
    bool dblclk = dbl && (w.cls && (w.cls->style & CS_DBLCLKS));
    if (button == Qt::LeftButton)
        return down ? (dblclk ? WM_LBUTTONDBLCLK : WM_LBUTTONDOWN) : WM_LBUTTONUP;
    if (button == Qt::RightButton)
        return down ? (dblclk ? WM_RBUTTONDBLCLK : WM_RBUTTONDOWN) : WM_RBUTTONUP;
    if (button == Qt::MiddleButton) return down ? WM_MBUTTONDOWN : WM_MBUTTONUP;
    return 0;
}

static void PostButton(HWND hwnd, QWidget* from, QMouseEvent* event, bool down, bool dbl) {
    Window* w = LiveWindow(hwnd);
    if (!w) return;
    UINT message = ButtonMessage(*w, event->button(), down, dbl);
    if (message)
        PostMouse(hwnd, from, message, event->position().toPoint(), event->buttons(),
                  event->modifiers());
}

void SurfaceWidget::mousePressEvent(QMouseEvent* e) { PostButton(hwnd_, this, e, true, false); }
void SurfaceWidget::mouseReleaseEvent(QMouseEvent* e) { PostButton(hwnd_, this, e, false, false); }
// Qt sends this event in place of the second press, so it has to post a message even when the
// class takes no double clicks.
void SurfaceWidget::mouseDoubleClickEvent(QMouseEvent* e) {
    PostButton(hwnd_, this, e, true, true);
}
void SurfaceWidget::mouseMoveEvent(QMouseEvent* e) {
    PostMouse(hwnd_, this, WM_MOUSEMOVE, e->position().toPoint(), e->buttons(), e->modifiers());
}
void SurfaceWidget::wheelEvent(QWheelEvent* event) {
    // The wheel turned over the client area scrolls it, as its scroll bar does.
    Window* w = LiveWindow(hwnd_);
    // A disabled bar has nothing to scroll, so the turn then goes to the window as WM_MOUSEWHEEL.
    if (w && w->vscroll && w->vscroll->isEnabled()) {
        QCoreApplication::sendEvent(w->vscroll, event);
        return;
    }
    // Otherwise the window hears of the turn itself.
    const int turn = event->angleDelta().y();
    // A purely horizontal turn has y 0 and is left to Qt's default handling.
    if (!w || turn == 0) {
        QWidget::wheelEvent(event);
        return;
    }
    const QPoint at = ClientToScreenPoint(*w, event->position().toPoint());
    // The casts through short keep the sign in 16 bits: -240 travels as 0xFF10. Posted directly,
    // the message is not subject to capture or ClipCursor.
    Post(hwnd_, WM_MOUSEWHEEL, static_cast<WPARAM>(static_cast<short>(turn)),
         MAKELONG(static_cast<short>(at.x()), static_cast<short>(at.y())));
    event->accept();
}
void SurfaceWidget::keyPressEvent(QKeyEvent* e) { PostKey(hwnd_, e, true); }
void SurfaceWidget::keyReleaseEvent(QKeyEvent* e) { PostKey(hwnd_, e, false); }
void SurfaceWidget::focusInEvent(QFocusEvent*) {
    if (LiveWindow(hwnd_)) Post(hwnd_, WM_SETFOCUS, 0, 0);
}
void SurfaceWidget::focusOutEvent(QFocusEvent*) {
    if (LiveWindow(hwnd_)) Post(hwnd_, WM_KILLFOCUS, 0, 0);
}

QWidget* InputWidget(HWND hwnd) {
    Window* w = LiveWindow(hwnd);
    if (!w) return nullptr;
    // A window without a client widget takes its input on the outer one; the result is null once
    // that widget is gone too.
    return w->client ? w->client.data() : w->outer.data();
}

void PostMouse(HWND hwnd, QWidget* from, UINT message, QPoint local, Qt::MouseButtons buttons,
               Qt::KeyboardModifiers modifiers) {
    HWND target = hwnd;
    QPoint p = local;
    // A capture window that no longer lives is passed over, and the input stays with the window it
    // came to.
    if (WindowSystem().capture && LiveWindow(WindowSystem().capture) &&
        WindowSystem().capture != hwnd) {
        QWidget* to = InputWidget(WindowSystem().capture);
        if (to) {
            // The two widgets may have different origins, so the point goes through global
            // coordinates.
            p = to->mapFromGlobal(from->mapToGlobal(local));
            target = WindowSystem().capture;
        }
    }
    Window* w = LiveWindow(target);
    if (!w) return;
    // Confinement follows the capture step because the point must already belong to the target,
    // whose client origin converts it to the screen and back.
    if (WindowSystem().clipCursor) {
        QPoint s = ClientToScreenPoint(*w, p);
        const RECT& c = WindowSystem().clipRect;
        // The right edge is excluded. std::max keeps the upper bound from falling below the lower
        // one for an empty rectangle, which std::clamp does not allow.
        s.setX(std::clamp(s.x(), c.left, std::max(c.left, c.right - 1)));
        s.setY(std::clamp(s.y(), c.top, std::max(c.top, c.bottom - 1)));
        p = s - ClientToScreenPoint(*w, QPoint(0, 0));
    }
    WPARAM keys = 0;
    if (buttons & Qt::LeftButton) keys |= MK_LBUTTON;
    if (buttons & Qt::RightButton) keys |= MK_RBUTTON;
    if (buttons & Qt::MiddleButton) keys |= MK_MBUTTON;
    if (modifiers & Qt::ShiftModifier) keys |= MK_SHIFT;
    if (modifiers & Qt::ControlModifier) keys |= MK_CONTROL;
    // A captured point can lie left of or above the client, so negative values are kept as signed
    // 16-bit halves: -3 becomes 0xFFFD.
    Post(target, message, keys, MAKELONG(static_cast<short>(p.x()), static_cast<short>(p.y())));
}

namespace {

// The named keys, each with its toolkit key and its virtual key.
struct NamedKey {
    int toolkit;
    int vk;
};

// Searched in both directions, the first match winning. Enter and Backtab are handled in
// VirtualKey instead, so that VK_RETURN and VK_TAB lead back to one toolkit key each.
constexpr NamedKey NAMED_KEYS[] = {
    {Qt::Key_Backspace, VK_BACK}, {Qt::Key_Tab, VK_TAB},         {Qt::Key_Return, VK_RETURN},
    {Qt::Key_Shift, VK_SHIFT},    {Qt::Key_Control, VK_CONTROL}, {Qt::Key_Escape, VK_ESCAPE},
    {Qt::Key_Space, VK_SPACE},    {Qt::Key_End, VK_END},         {Qt::Key_Home, VK_HOME},
    {Qt::Key_Left, VK_LEFT},      {Qt::Key_Up, VK_UP},           {Qt::Key_Right, VK_RIGHT},
    {Qt::Key_Down, VK_DOWN},      {Qt::Key_Delete, VK_DELETE},
};

}  // namespace

int VirtualKey(int k) {
    if (k >= Qt::Key_A && k <= Qt::Key_Z) return 'A' + (k - Qt::Key_A);
    if (k >= Qt::Key_0 && k <= Qt::Key_9) return '0' + (k - Qt::Key_0);
    // Keys beyond F12 fall through to 0, and PostKey then posts no key message for them.
    if (k >= Qt::Key_F1 && k <= Qt::Key_F12) return VK_F1 + (k - Qt::Key_F1);
    if (k == Qt::Key_Backtab) return VK_TAB;
    if (k == Qt::Key_Enter) return VK_RETURN;
    for (const NamedKey& named : NAMED_KEYS)
        if (named.toolkit == k) return named.vk;
    return 0;
}

int ToolkitKey(int vk) {
    for (const NamedKey& named : NAMED_KEYS)
        if (named.vk == vk) return named.toolkit;
    if (vk >= VK_F1 && vk < VK_F1 + 12) return Qt::Key_F1 + (vk - VK_F1);
    return vk;  // Letters and digits share their codes.
}

void FrameWidget::keyPressEvent(QKeyEvent* e) {
    // A window whose client holds no focus takes the keys itself, as the active window does.
    if (LiveWindow(hwnd_)) PostKey(hwnd_, e, true);
}
void FrameWidget::keyReleaseEvent(QKeyEvent* e) {
    if (LiveWindow(hwnd_)) PostKey(hwnd_, e, false);
}

// One flag shared by reference: ReplayKey raises it while its event is being delivered, so a
// replayed key can be told from a typed one.
bool& ReplayingKey() {
    static bool replaying = false;
    return replaying;
}

// True means the key was sent to the control's widget; false leaves the message to the caller.
bool ReplayKey(Window& control, UINT message, WPARAM vk) {
    if (message != WM_KEYDOWN && message != WM_KEYUP) return false;
    // The input filter holds back the keys typed with Ctrl, other than the dialog keys.
    if (!(HeldModifiers() & Qt::ControlModifier)) return false;
    if (vk == VK_SHIFT || vk == VK_CONTROL || vk == VK_TAB || vk == VK_RETURN || vk == VK_ESCAPE)
        return false;
    QPointer<QWidget> widget = control.outer;
    if (!widget) return false;
    QKeyEvent event(message == WM_KEYDOWN ? QEvent::KeyPress : QEvent::KeyRelease, ToolkitKey(vk),
                    HeldModifiers());
    // sendEvent returns only after the event was handled, so the flag covers exactly this one key.
    ReplayingKey() = true;
    QCoreApplication::sendEvent(widget, &event);
    ReplayingKey() = false;
    return true;
}

void PostKey(HWND hwnd, QKeyEvent* event, bool down) {
    int vk = VirtualKey(event->key());
    // Shift and Ctrl take their own path and never produce WM_CHAR.
    if (vk == VK_SHIFT || vk == VK_CONTROL) {
        ModifierKey(hwnd, vk, down);
        return;
    }
    // Must come before the key: for Ctrl+Z the Ctrl state has to be queued first, so that
    // GetKeyState is right when Z is read.
    PostModifiers(hwnd, event->modifiers());
    if (vk) Post(hwnd, down ? WM_KEYDOWN : WM_KEYUP, static_cast<WPARAM>(vk), 1);
    if (down && !event->text().isEmpty()) {
        QByteArray bytes = event->text().toLatin1();
        // Control codes other than backspace and return are dropped, such as the 0x03 of Ctrl+C.
        // The unsigned cast keeps accented letters, which as negative chars would fail the 0x20
        // test.
        for (char c : bytes)
            if (static_cast<unsigned char>(c) >= 0x20 || c == '\b' || c == '\r')
                Post(hwnd, WM_CHAR, static_cast<unsigned char>(c), 1);
    }
}

}  // namespace win16
