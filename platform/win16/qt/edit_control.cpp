// The EDIT class: a single-line field that scrolls its text sideways as it grows. Losing
// the focus notifies the parent with EN_KILLFOCUS, once per loss (focus_notice.h). A text set by
// the program (the template's text, WM_SETTEXT) puts the caret before its first character, so a
// field narrower than its text shows the beginning; typing moves the caret and scrolls as usual.
//
// The field's text starts two pixels inside its border and is drawn in the number face
// (dialog_font.cpp) at the size its width leaves room for. The field draws its text cursor
// itself, one pixel before the character it stands in front of: the toolkit's stands on the
// character's first column, over a digit's stroke.

#include <QGuiApplication>
#include <QLineEdit>
#include <QPainter>
#include <QStyleHints>
#include <QTimer>

#include "platform/win16/qt/focus_notice.h"

namespace win16 {

namespace {

// The toolkit keeps a two-pixel margin inside the frame on either side of the text; one of
// each is taken back, so the text starts two pixels inside the border.
constexpr int MARGIN_TAKEN_BACK = 1;
// Columns of the field the text cannot use: the border and the margin on either side, and
// two columns left free after the text.
constexpr int COLUMNS_BESIDE_TEXT = 6;

class EditWidget : public FocusReportingWidget<QLineEdit> {
  public:
    EditWidget(HWND hwnd, QWidget* parent) : FocusReportingWidget(hwnd, EN_SETFOCUS, parent) {
        blink_.setInterval(QGuiApplication::styleHints()->cursorFlashTime() / 2);
        QObject::connect(&blink_, &QTimer::timeout, this, [this] {
            shown_ = !shown_;
            update();
        });
        auto restart = [this] {
            shown_ = true;
            if (hasFocus() && blink_.interval() > 0) blink_.start();
            update();
        };
        QObject::connect(this, &QLineEdit::cursorPositionChanged, this, restart);
        QObject::connect(this, &QLineEdit::textChanged, this, restart);
    }

  protected:
    void paintEvent(QPaintEvent* event) override {
        QLineEdit::paintEvent(event);
        if (!hasFocus() || !shown_ || isReadOnly()) return;
        // The toolkit's cursor rectangle spans five columns either side of the cursor.
        const QRect around = cursorRect();
        const int x = around.x() + 5 - 1;
        QPainter painter(this);
        painter.fillRect(
            QRect(x, around.y(), 1, around.height()).intersected(rect().adjusted(1, 1, -1, -1)),
            palette().color(QPalette::Text));
    }
    void focusInEvent(QFocusEvent* event) override {
        FocusReportingWidget::focusInEvent(event);
        shown_ = true;
        if (blink_.interval() > 0) blink_.start();
    }
    void focusOutEvent(QFocusEvent* event) override {
        FocusReportingWidget::focusOutEvent(event);
        blink_.stop();
        update();
    }

  private:
    QTimer blink_;
    bool shown_ = true;
};

struct EditData : FocusReportingData {
    EditData() : FocusReportingData(EN_KILLFOCUS) {}
    QPointer<QLineEdit> field;
    void SetText(Window&, const std::string& text) override {
        if (!field) return;
        field->setText(ToQString(text));
        field->setCursorPosition(0);
    }
    bool ReadText(std::string* text) const override {
        if (!field) return false;
        *text = ToUtf8(field->text());
        return true;
    }
};

EditData* Data(Window& w) { return dynamic_cast<EditData*>(w.control.get()); }

}  // namespace

void CreateEditWidget(Window& w) {
    QWidget* parent = ControlParentWidget(w);
    auto* field = new EditWidget(w.hwnd, parent);
    field->setStyle(ControlStyle());
    const bool border = (w.style & WS_BORDER) != 0;
    field->setFrame(border);
    field->setFont(NumberFieldFont(w.rect.width() - COLUMNS_BESIDE_TEXT + (border ? 0 : 2)));
    if (w.style & ES_PASSWORD) field->setEchoMode(QLineEdit::Password);
    if (w.style & ES_READONLY) field->setReadOnly(true);
    if (w.style & ES_CENTER) field->setAlignment(Qt::AlignCenter);
    if (w.style & ES_RIGHT) field->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    field->setTextMargins(-MARGIN_TAKEN_BACK, 0, -MARGIN_TAKEN_BACK, 0);
    HWND hwnd = w.hwnd;
    QObject::connect(field, &QLineEdit::textEdited, field, [hwnd] {
        if (Window* again = LiveWindow(hwnd)) NotifyParent(*again, EN_CHANGE);
    });
    BindWidget(field, w.hwnd);
    auto data = std::make_unique<EditData>();
    data->field = field;
    data->SetText(w, w.text);
    w.control = std::move(data);
    w.outer = field;
}

LRESULT EditProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    Window* w = LiveWindow(hwnd);
    EditData* d = w ? Data(*w) : nullptr;
    if (!d || !d->field) return DefWindowProc(hwnd, message, wParam, lParam);
    if (FocusReportingMessage(*w, message, wParam)) return 0;
    switch (message) {
        case WM_GETTEXT:
        case WM_GETTEXTLENGTH:
            d->ReadText(&w->text);
            return DefWindowProc(hwnd, message, wParam, lParam);
        case EM_LIMITTEXT:
            d->field->setMaxLength(wParam ? wParam : 32767);
            return 0;
        case EM_SETSEL: {
            int from = static_cast<short>(LOWORD(lParam)), to = static_cast<short>(HIWORD(lParam));
            if (to < 0) to = static_cast<int>(d->field->text().size());
            if (from < 0)
                d->field->deselect();
            else
                d->field->setSelection(from, to - from);
            return 0;
        }
        case EM_GETSEL: {
            int start = d->field->selectionStart();
            if (start < 0) start = d->field->cursorPosition();
            int end = start + static_cast<int>(d->field->selectedText().size());
            return MAKELONG(start, end);
        }
        default:
            return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

}  // namespace win16
