// The STATIC class: a text label, its mnemonic letter underlined (mnemonic.h; SS_NOPREFIX
// shows "&" as it stands), or a plain rectangle. The mouse passes through it to the window
// beneath.

#include <QLabel>

#include "platform/win16/qt/layer.h"
#include "platform/win16/qt/mnemonic.h"

namespace win16 {

namespace {

struct StaticData : ControlData {
    QPointer<QLabel> label;
    bool prefix = true;
    void SetText(Window&, const std::string& text) override {
        if (!label) return;
        // The toolkit underlines the letter of a label with a buddy (and makes the letter its
        // shortcut); the label is its own, and its shortcut goes to the layer.
        const bool mnemonic = prefix && MnemonicLetter(text);
        label->setText(mnemonic || !prefix ? ToQString(text) : MnemonicFree(text));
        label->setBuddy(mnemonic ? label.data() : nullptr);
    }
};

}  // namespace

void CreateStaticWidget(Window& w) {
    QWidget* parent = ControlParentWidget(w);
    auto* label = new MnemonicWidget<QLabel>(w.hwnd, parent);
    auto data = std::make_unique<StaticData>();
    data->label = label;
    data->prefix = !(w.style & SS_NOPREFIX);
    DWORD kind = w.style & 0x1F;
    Qt::Alignment align = Qt::AlignLeft | Qt::AlignTop;
    if (kind == SS_CENTER) align = Qt::AlignHCenter | Qt::AlignTop;
    if (kind == SS_RIGHT) align = Qt::AlignRight | Qt::AlignTop;
    label->setAlignment(align);
    label->setWordWrap(kind == SS_LEFT || kind == SS_CENTER || kind == SS_RIGHT);
    label->setTextFormat(Qt::PlainText);
    if (kind == SS_BLACKRECT || kind == SS_GRAYRECT || kind == SS_WHITERECT) {
        QColor colours[] = {Qt::black, Qt::gray, Qt::white};
        label->setAutoFillBackground(true);
        QPalette palette = label->palette();
        palette.setColor(QPalette::Window, colours[kind - SS_BLACKRECT]);
        label->setPalette(palette);
    } else if (kind == SS_BLACKFRAME) {
        label->setFrameStyle(QFrame::Box | QFrame::Plain);
    }
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    BindWidget(label, w.hwnd);
    w.outer = label;
    w.control = std::move(data);
    w.control->SetText(w, w.text);
}

LRESULT StaticProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProc(hwnd, message, wParam, lParam);
}

}  // namespace win16
