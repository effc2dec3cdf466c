// The vertical scroll bar of a WS_VSCROLL window: a toolkit scroll bar beside the client area
// whose use is posted as WM_VSCROLL; its range and position are the program's. The thumb's
// position travels as the whole lParam: a window's own bar has no control handle to carry in
// the high word, and a list of more than 65,536 lines needs every bit of it.

#include <QScrollBar>
#include <algorithm>

#include "platform/win16/qt/layer.h"
#include "platform/win16/qt/window_widget.h"

namespace win16 {

namespace {

int Code(int action) {
    switch (action) {
        case QAbstractSlider::SliderSingleStepAdd:
            return SB_LINEDOWN;
        case QAbstractSlider::SliderSingleStepSub:
            return SB_LINEUP;
        case QAbstractSlider::SliderPageStepAdd:
            return SB_PAGEDOWN;
        case QAbstractSlider::SliderPageStepSub:
            return SB_PAGEUP;
        case QAbstractSlider::SliderToMinimum:
            return SB_TOP;
        case QAbstractSlider::SliderToMaximum:
            return SB_BOTTOM;
        case QAbstractSlider::SliderMove:
            return SB_THUMBTRACK;
        // Actions without a scroll code, such as SliderNoAction, give -1, which the caller drops.
        default:
            return -1;
    }
}

QScrollBar* Bar(const Window& w) { return qobject_cast<QScrollBar*>(w.vscroll.data()); }

// Shows the program's range and position.
void Show(Window& w) {
    QScrollBar* bar = Bar(w);
    if (!bar) return;
    // Signals are held back so that changes made by the program are not reported to it as the
    // user's.
    const QSignalBlocker quiet(bar);
    // The range goes first because the toolkit clamps the value to it: with an old range of 0 to
    // 4, setting 8 before a new range of 0 to 10 would leave 4.
    bar->setRange(w.scrollMin, w.scrollMax);
    bar->setValue(w.scrollPos);
    bar->setSliderPosition(w.scrollPos);
    bar->setEnabled(w.scrollMin < w.scrollMax);
}

// Only SB_VERT on a live window with a bar passes; the scroll functions treat everything else as
// having no bar.
Window* WithBar(HWND hwnd, int which) {
    Window* w = LiveWindow(hwnd);
    return w && which == SB_VERT && w->vscroll ? w : nullptr;
}

}  // namespace

void CreateScrollBarWidget(Window& w) {
    auto* frame = dynamic_cast<FrameWidget*>(w.outer.data());
    if (!frame) return;
    auto* bar = new QScrollBar(Qt::Vertical, frame);
    bar->setFocusPolicy(Qt::NoFocus);
    bar->setPageStep(1);
    HWND hwnd = w.hwnd;
    QObject::connect(bar, &QAbstractSlider::actionTriggered, bar, [hwnd, bar](int action) {
        Window* again = LiveWindow(hwnd);
        const int code = Code(action);
        if (!again || code < 0) return;
        const int at = code == SB_THUMBTRACK ? bar->sliderPosition() : again->scrollPos;
        Post(hwnd, WM_VSCROLL, static_cast<WPARAM>(code), static_cast<LPARAM>(at));
        // Arrows and pages move nothing by themselves: the program sets the position.
        if (code != SB_THUMBTRACK) bar->setSliderPosition(again->scrollPos);
    });
    QObject::connect(bar, &QAbstractSlider::sliderReleased, bar, [hwnd, bar] {
        if (!LiveWindow(hwnd)) return;
        Post(hwnd, WM_VSCROLL, SB_THUMBPOSITION, static_cast<LPARAM>(bar->sliderPosition()));
        Post(hwnd, WM_VSCROLL, SB_ENDSCROLL, 0);
    });
    w.vscroll = bar;
    frame->SetScrollBar(bar);
    Show(w);
}

}  // namespace win16

using namespace win16;

void SetScrollRange(HWND hwnd, int which, int minPos, int maxPos, BOOL) {
    Window* w = WithBar(hwnd, which);
    if (!w) return;
    w->scrollMin = minPos;
    // A maximum below the minimum is raised to it: 5 and 2 become 5 to 5, which disables the bar.
    // std::clamp on the next line also needs its bounds in order.
    w->scrollMax = std::max(minPos, maxPos);
    w->scrollPos = std::clamp(w->scrollPos, w->scrollMin, w->scrollMax);
    Show(*w);
}

void GetScrollRange(HWND hwnd, int which, LPINT minPos, LPINT maxPos) {
    Window* w = WithBar(hwnd, which);
    // Without a bar both limits read as 0; either pointer may be null.
    if (minPos) *minPos = w ? w->scrollMin : 0;
    if (maxPos) *maxPos = w ? w->scrollMax : 0;
}

int SetScrollPos(HWND hwnd, int which, int pos, BOOL) {
    Window* w = WithBar(hwnd, which);
    if (!w) return 0;
    const int old = w->scrollPos;
    // With a range of 0 to 10, a request for 20 stores 10. The value returned is the position
    // before the call.
    w->scrollPos = std::clamp(pos, w->scrollMin, w->scrollMax);
    Show(*w);
    return old;
}

int GetScrollPos(HWND hwnd, int which) {
    Window* w = WithBar(hwnd, which);
    return w ? w->scrollPos : 0;
}
