// Group boxes: a titled frame drawn by the toolkit, with the box's own surface drawn over
// it, so the box also serves as a drawing surface through GetDC. Like a static control it
// lets the mouse through to the window beneath.

#include <QGroupBox>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionGroupBox>

#include "platform/win16/qt/layer.h"
#include "platform/win16/qt/mnemonic.h"

namespace win16 {

namespace {

class GroupBox : public MnemonicWidget<QGroupBox> {
  public:
    GroupBox(HWND hwnd, const QString& title, QWidget* parent)
        : MnemonicWidget<QGroupBox>(hwnd, title, parent), hwnd_(hwnd) {}

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        PaintFrame(painter);
        Window* w = LiveWindow(hwnd_);
        if (!w || w->surface.isNull()) return;
        painter.drawImage(0, 0, w->surface);
    }

  private:
    // An etched frame whose top edge runs through the middle of the title, as the platform's
    // dialogs draw it. The toolkit's own frame starts below the title and so reaches into
    // whatever the template places in the upper part of the box (the texture dialog's
    // colour preview in its "Color" box).
    void PaintFrame(QPainter& painter) {
        const bool titled = !title().isEmpty();
        const QRect frame = rect().adjusted(0, titled ? fontMetrics().height() / 2 : 0, -1, -1);
        painter.setPen(palette().color(QPalette::Dark));
        painter.drawRect(frame.adjusted(0, 0, -1, -1));
        painter.setPen(palette().color(QPalette::Light));
        painter.drawRect(frame.adjusted(1, 1, 0, 0));
        if (!titled) return;
        QStyleOptionGroupBox box;
        initStyleOption(&box);
        QRect label =
            style()->subControlRect(QStyle::CC_GroupBox, &box, QStyle::SC_GroupBoxLabel, this);
        label.moveTop(0);
        painter.fillRect(label.adjusted(-2, 0, 2, 0), palette().window());
        int flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic;
        if (!style()->styleHint(QStyle::SH_UnderlineShortcut, &box, this))
            flags |= Qt::TextHideMnemonic;
        style()->drawItemText(&painter, label, flags, palette(), isEnabled(), title(),
                              QPalette::WindowText);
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
