#include "platform/dos/qt/screen_window.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QTimer>
#include <algorithm>

ScreenWindow::ScreenWindow(int scale) {
    picture_.fill(Qt::black);
    setWindowTitle(QStringLiteral("Lumo"));
    resize(VgaScreen::WIDTH * scale, VgaScreen::HEIGHT * scale);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
}

void ScreenWindow::SetPicture(const VgaScreen& screen) {
    for (int y = 0; y < VgaScreen::HEIGHT; ++y) {
        auto* line = reinterpret_cast<QRgb*>(picture_.scanLine(y));
        for (int x = 0; x < VgaScreen::WIDTH; ++x) {
            const Rgb c = screen.ShownColour(x, y);
            line[x] = qRgb(c.red, c.green, c.blue);
        }
    }
    update();
}

int ScreenWindow::CurrentScale() const {
    return std::max(1, std::min(width() / VgaScreen::WIDTH, height() / VgaScreen::HEIGHT));
}

QPoint ScreenWindow::PictureOrigin() const {
    const int scale = CurrentScale();
    return QPoint((width() - VgaScreen::WIDTH * scale) / 2,
                  (height() - VgaScreen::HEIGHT * scale) / 2);
}

void ScreenWindow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    // No smooth transform: each screen pixel becomes a sharp square of scale x scale.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    const int scale = CurrentScale();
    painter.drawImage(
        QRect(PictureOrigin(), QSize(VgaScreen::WIDTH * scale, VgaScreen::HEIGHT * scale)),
        picture_);
}

namespace {

// Keys that only change what other keys mean. On their own they put no key into the keyboard
// buffer, so they never end a run (nor does Alt when the user switches windows with Alt-Tab).
bool IsModifierKey(int key) {
    switch (key) {
        case Qt::Key_Shift:
        case Qt::Key_Control:
        case Qt::Key_Meta:
        case Qt::Key_Alt:
        case Qt::Key_AltGr:
        case Qt::Key_CapsLock:
        case Qt::Key_NumLock:
        case Qt::Key_ScrollLock:
        case Qt::Key_Super_L:
        case Qt::Key_Super_R:
        case Qt::Key_Hyper_L:
        case Qt::Key_Hyper_R:
            return true;
        default:
            return false;
    }
}

}  // namespace

void ScreenWindow::keyPressEvent(QKeyEvent* event) {
    if (IsModifierKey(event->key())) {
        return;
    }
    KeyArrived();
}

// Closing the window is taken as the key press that ends the preview; the program closes the
// window itself when it leaves graphics mode.
void ScreenWindow::closeEvent(QCloseEvent* event) {
    event->ignore();
    KeyArrived();
}

void ScreenWindow::KeyArrived() {
    keyWaiting_ = true;
    if (waiting_ != nullptr) {
        waiting_->quit();
    }
}

void ScreenWindow::WaitForEvents(int milliseconds) {
    if (keyWaiting_) {
        return;
    }
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    waiting_ = &loop;
    loop.exec();
    waiting_ = nullptr;
}
