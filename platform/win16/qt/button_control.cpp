// The BUTTON class: push buttons, default push buttons, check boxes, radio buttons (the
// group box has its own file) and owner-drawn buttons.
//
// Toolkit buttons report a click by posting a message to the button; the button's procedure
// then checks radio buttons and notifies its parent. Owner-drawn buttons are layer windows:
// the owner draws them on WM_DRAWITEM, and the button tracks the mouse itself, reporting
// BST_PUSHED while the button is held over it.

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

#include "platform/win16/qt/gdi.h"
#include "platform/win16/qt/layer.h"
#include "platform/win16/qt/mnemonic.h"

namespace win16 {

namespace {

// Private message: a toolkit button was clicked.
constexpr UINT LM_CLICKED = 0x7F01;

struct ButtonData : ControlData {
    QPointer<QAbstractButton> widget;
    bool checked = false;
    bool pushed = false;    // Owner-drawn: shown pressed.
    bool tracking = false;  // Owner-drawn: the left button went down on it.
    void SetText(Window& w, const std::string& text) override {
        if (widget)
            widget->setText(ToQString(text));
        else if (auto* box = qobject_cast<QGroupBox*>(w.outer.data()))
            box->setTitle(ToQString(text));
    }
};

ButtonData* Data(Window& w) { return dynamic_cast<ButtonData*>(w.control.get()); }

// Clicking a radio or check box leaves its state to the button procedure.
template <typename Base>
class StatefulButton : public Base {
  public:
    using Base::Base;

  protected:
    void nextCheckState() override {}
};

DWORD Kind(const Window& w) { return w.style & 0x0F; }

bool IsAutoRadio(const Window& w) {
    return w.kind == ControlKind::Button && Kind(w) == BS_AUTORADIOBUTTON;
}

void SetChecked(Window& w, bool checked) {
    ButtonData* d = Data(w);
    if (!d) return;
    d->checked = checked;
    if (d->widget) d->widget->setChecked(checked);
}

// Checks an automatic radio button and clears the others of its group: the run of sibling
// controls from the nearest WS_GROUP control at or before it up to the next WS_GROUP.
void CheckInGroup(Window& w) {
    Window* parent = LiveWindow(w.parent);
    if (!parent) return;
    const auto& c = parent->children;
    auto self = std::find(c.begin(), c.end(), w.hwnd);
    if (self == c.end()) return;
    auto first = self;
    while (first != c.begin() && !(LiveWindow(*first) && (LiveWindow(*first)->style & WS_GROUP)))
        --first;
    for (auto it = first; it != c.end(); ++it) {
        Window* sibling = LiveWindow(*it);
        if (!sibling) continue;
        if (it != first && (sibling->style & WS_GROUP)) break;
        if (IsAutoRadio(*sibling)) SetChecked(*sibling, sibling == &w);
    }
}

void DrawItem(HWND hwnd, UINT action) {
    Window* w = LiveWindow(hwnd);
    ButtonData* d = w ? Data(*w) : nullptr;
    if (!d || !LiveWindow(w->parent)) return;
    HDC dc = GetDC(hwnd);
    DRAWITEMSTRUCT item{};
    item.CtlType = ODT_BUTTON;
    item.CtlID = static_cast<UINT>(w->id);
    item.itemAction = action;
    item.itemState = (d->pushed ? ODS_SELECTED : 0) | (w->enabled ? 0 : ODS_DISABLED) |
                     (GetFocus() == hwnd ? ODS_FOCUS : 0);
    item.hwndItem = hwnd;
    item.hDC = dc;
    QSize size = w->ClientSize();
    item.rcItem = RECT{0, 0, size.width(), size.height()};
    SendMessage(w->parent, WM_DRAWITEM, static_cast<WPARAM>(w->id),
                reinterpret_cast<LPARAM>(&item));
    ReleaseDC(hwnd, dc);
}

LRESULT OwnerDrawProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    Window* w = LiveWindow(hwnd);
    ButtonData* d = Data(*w);
    switch (message) {
        case WM_PAINT: {
            PAINTSTRUCT ps;
            BeginPaint(hwnd, &ps);
            EndPaint(hwnd, &ps);
            DrawItem(hwnd, ODA_DRAWENTIRE);
            return 0;
        }
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
            if (!w->enabled) return 0;
            d->tracking = true;
            d->pushed = true;
            // The owner may run a loop inside this drawing until the button is released.
            DrawItem(hwnd, ODA_SELECT);
            return 0;
        case WM_MOUSEMOVE: {
            if (!d->tracking) return 0;
            QPoint p(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
            bool inside = QRect(QPoint(0, 0), w->ClientSize()).contains(p);
            if (inside != d->pushed && (wParam & MK_LBUTTON)) {
                d->pushed = inside;
                DrawItem(hwnd, ODA_SELECT);
            }
            return 0;
        }
        case WM_LBUTTONUP: {
            if (!d->tracking) return 0;
            d->tracking = false;
            bool was = d->pushed;
            d->pushed = false;
            if (was) {
                DrawItem(hwnd, ODA_SELECT);
                if (Window* again = LiveWindow(hwnd)) NotifyParent(*again, BN_CLICKED);
            }
            return 0;
        }
        default:
            return -2;
    }
}

}  // namespace

void CreateButtonWidget(Window& w) {
    auto data = std::make_unique<ButtonData>();
    QWidget* parent = ControlParentWidget(w);
    DWORD kind = Kind(w);
    if (kind == BS_GROUPBOX) {
        w.control = std::move(data);
        CreateGroupBoxWidget(w);
        return;
    }
    if (kind == BS_OWNERDRAW) {
        w.control = std::move(data);  // A layer window: the frame and surface come next.
        return;
    }
    QAbstractButton* button;
    if (kind == BS_RADIOBUTTON || kind == BS_AUTORADIOBUTTON) {
        button =
            new MnemonicWidget<StatefulButton<QRadioButton>>(w.hwnd, ToQString(w.text), parent);
        button->setStyle(ControlStyle());
    } else if (kind == BS_CHECKBOX || kind == BS_AUTOCHECKBOX || kind == BS_3STATE ||
               kind == BS_AUTO3STATE) {
        button = new MnemonicWidget<StatefulButton<QCheckBox>>(w.hwnd, ToQString(w.text), parent);
        button->setStyle(ControlStyle());
    } else {
        auto* push = new MnemonicWidget<QPushButton>(w.hwnd, ToQString(w.text), parent);
        push->setAutoDefault(false);
        push->setDefault(kind == BS_DEFPUSHBUTTON);
        button = push;
    }
    HWND hwnd = w.hwnd;
    QObject::connect(button, &QAbstractButton::clicked, button, [hwnd] {
        if (LiveWindow(hwnd)) Post(hwnd, LM_CLICKED, 0, 0);
    });
    BindWidget(button, hwnd);
    data->widget = button;
    w.outer = button;
    w.control = std::move(data);
}

LRESULT ButtonProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    Window* w = LiveWindow(hwnd);
    ButtonData* d = w ? Data(*w) : nullptr;
    if (!d) return DefWindowProc(hwnd, message, wParam, lParam);
    DWORD kind = Kind(*w);
    if (kind == BS_OWNERDRAW) {
        LRESULT r = OwnerDrawProc(hwnd, message, wParam, lParam);
        if (r != -2) return r;
    }
    switch (message) {
        case LM_CLICKED:
            if (kind == BS_AUTORADIOBUTTON) CheckInGroup(*w);
            if (kind == BS_AUTOCHECKBOX) SetChecked(*w, !d->checked);
            NotifyParent(*w, BN_CLICKED);
            return 0;
        case BM_GETCHECK:
            return d->checked ? BST_CHECKED : BST_UNCHECKED;
        case BM_SETCHECK:
            SetChecked(*w, wParam != 0);
            return 0;
        case BM_GETSTATE: {
            bool pushed = d->widget ? d->widget->isDown() : d->pushed;
            return (d->checked ? BST_CHECKED : 0) | (pushed ? BST_PUSHED : 0) |
                   (GetFocus() == hwnd ? BST_FOCUS : 0);
        }
        case BM_SETSTATE:
            if (d->widget) {
                d->widget->setDown(wParam != 0);
            } else if (d->pushed != (wParam != 0)) {
                d->pushed = wParam != 0;
                DrawItem(hwnd, ODA_SELECT);
            }
            return 0;
        case BM_SETSTYLE:
            w->style = (w->style & ~0x0Fu) | (wParam & 0x0F);
            if (auto* push = qobject_cast<QPushButton*>(d->widget.data()))
                push->setDefault((wParam & 0x0F) == BS_DEFPUSHBUTTON);
            return 0;
        default:
            return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

}  // namespace win16
