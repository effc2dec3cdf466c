// Group boxes: a titled frame drawn by the toolkit, with the box's own surface drawn over
// it, so the box also serves as a drawing surface through GetDC. Like a static control it
// lets the mouse through to the window beneath.

#include <QGroupBox>
#include <QPainter>

#include "platform/win16/qt/layer.h"
#include "platform/win16/qt/mnemonic.h"

namespace win16 {

namespace {

class GroupBox : public MnemonicWidget<QGroupBox> {
  public:
    GroupBox(HWND hwnd, const QString& title, QWidget* parent)
        : MnemonicWidget<QGroupBox>(hwnd, title, parent), hwnd_(hwnd) {}

  protected:
    void paintEvent(QPaintEvent* event) override {
        QGroupBox::paintEvent(event);
        Window* w = LiveWindow(hwnd_);
        if (!w || w->surface.isNull()) return;
        QPainter painter(this);
        painter.drawImage(0, 0, w->surface);
    }

  private:
    HWND hwnd_;
};

}  // namespace

void CreateGroupBoxWidget(Window& w) {
    QWidget* parent = ControlParentWidget(w);
    auto* box = new GroupBox(w.hwnd, ToQString(w.text), parent);
    box->setAttribute(Qt::WA_TransparentForMouseEvents);
    box->setFocusPolicy(Qt::NoFocus);
    BindWidget(box, w.hwnd);
    w.outer = box;
}

}  // namespace win16
