#pragma once

// Focus losses of the controls that report them to their parent: edit fields (EN_KILLFOCUS)
// and combo boxes (CBN_KILLFOCUS).
//
// A control tells its parent that it lost the focus before the call that took the focus away
// returns, so a value typed into a field reaches the dialog before the dialog closes. The
// toolkit reports a focus change from inside its own event handling, where no procedure may
// run: a loss seen there is queued to the control (LM_FOCUSLOST) and told when the message is
// dispatched, in order with the input that followed it. A loss the layer causes itself
// (SetFocus, and hiding or destroying a window that holds the focus) is told at once, with
// SendMessage. Every gain of the focus is counted, and is followed by one loss notice only,
// whichever of the two ways reaches the control first.

#include <QApplication>
#include <QFocusEvent>

#include "platform/win16/qt/layer.h"

namespace win16 {

// Private message to a control: the toolkit took the focus from it. wParam: the gain it ends.
constexpr UINT LM_FOCUSLOST = 0x7F02;

struct FocusNotice {
    WORD lossCode = 0;    // The notification that tells the parent of a loss.
    unsigned gained = 0;  // Gains of the focus so far.
    unsigned told = 0;    // The last gain whose loss the parent has been told of.
    bool Owing() const { return told < gained; }
};

// From the toolkit's focus events of the control's widget: they only post.
void FocusGainedInToolkit(Window& control, WORD gainCode);
void FocusLostInToolkit(Window& control);

// The data of a control that reports its focus losses with lossCode.
struct FocusReportingData : ControlData {
    explicit FocusReportingData(WORD lossCode) : notice{lossCode} {}
    FocusNotice* Notice() override { return &notice; }
    FocusNotice notice;
};

// The toolkit widget of such a control: Widget is its toolkit class (a line edit, a combo
// box). Its focus events count the gains and post the losses. A popup opening over the
// control (a combo box's own list, a menu) takes no focus from it, and the popup closing gives
// back none: while a popup is open the toolkit moves the focus into it (a loss that it reports
// with the popup's reason, and again as a plain focus change when the popup's list takes the
// focus), and back with the popup's reason when it closes.
template <class Widget>
class FocusReportingWidget : public Widget {
  public:
    FocusReportingWidget(HWND hwnd, WORD gainCode, QWidget* parent)
        : Widget(parent), hwnd_(hwnd), gainCode_(gainCode) {}

  protected:
    void focusInEvent(QFocusEvent* event) override {
        Widget::focusInEvent(event);
        if (event->reason() == Qt::PopupFocusReason) return;
        if (Window* w = LiveWindow(hwnd_)) FocusGainedInToolkit(*w, gainCode_);
    }
    void focusOutEvent(QFocusEvent* event) override {
        Widget::focusOutEvent(event);
        if (event->reason() == Qt::PopupFocusReason || QApplication::activePopupWidget()) return;
        if (Window* w = LiveWindow(hwnd_)) FocusLostInToolkit(*w);
    }

  private:
    HWND hwnd_;
    WORD gainCode_;
};
// From the control's procedure, first of all: the messages every such control handles alike,
// its queued focus loss (LM_FOCUSLOST) and a key the input filter held back for its widget
// (ReplayKey). True when the message was one of them and is handled (the procedure returns 0).
bool FocusReportingMessage(Window& control, UINT message, WPARAM wParam);
// The focus leaves `window` and every window inside it now (it is hidden or destroyed).
void TellFocusLossesWithin(HWND window);
// SetFocus is about to move the focus from `from` to `to`; true if a loss was told.
bool TellFocusLeaving(HWND from, HWND to);
// SetFocus moved the focus, but the toolkit left it on `from`: it still holds the focus, so
// its next loss is told again.
void FocusStayed(HWND from);

}  // namespace win16
