// The EDIT class: a single-line field that scrolls its text sideways as it grows. Losing
// the focus notifies the parent with EN_KILLFOCUS, once per loss (focus_notice.h). A text set by
// the program (the template's text, WM_SETTEXT) puts the caret before its first character, so a
// field narrower than its text shows the beginning; typing moves the caret and scrolls as usual.

#include <QLineEdit>

#include "platform/win16/qt/focus_notice.h"

namespace win16 {

namespace {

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
    auto* field = new FocusReportingWidget<QLineEdit>(w.hwnd, EN_SETFOCUS, parent);
    field->setFrame((w.style & WS_BORDER) != 0);
    if (w.style & ES_PASSWORD) field->setEchoMode(QLineEdit::Password);
    if (w.style & ES_READONLY) field->setReadOnly(true);
    if (w.style & ES_CENTER) field->setAlignment(Qt::AlignCenter);
    if (w.style & ES_RIGHT) field->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    field->setTextMargins(0, 0, 0, 0);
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
    switch (message) {
        case WM_GETTEXT:
        case WM_GETTEXTLENGTH:
            d->ReadText(&w->text);
            return DefWindowProc(hwnd, message, wParam, lParam);
        case LM_FOCUSLOST:
            FocusLostQueued(hwnd, wParam);
            return 0;
        case WM_KEYDOWN:
        case WM_KEYUP:
            if (ReplayKey(*w, message, wParam)) return 0;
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
