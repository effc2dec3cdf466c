// Telling a control's parent, once per gain of the focus, that the control lost it.

#include "platform/win16/qt/focus_notice.h"

namespace win16 {

namespace {

FocusNotice* NoticeOf(Window* w) { return w && w->control ? w->control->Notice() : nullptr; }

// Sends the loss notice for every gain up to `gain` that has not been told yet.
void Tell(HWND hwnd, unsigned gain) {
    Window* w = LiveWindow(hwnd);
    FocusNotice* n = NoticeOf(w);
    if (!n || n->told >= gain) return;
    n->told = gain;
    if (!w->IsChild() || !LiveWindow(w->parent)) return;
    SendMessage(w->parent, WM_COMMAND, static_cast<WPARAM>(w->id), MAKELONG(hwnd, n->lossCode));
}

void CollectWithin(HWND hwnd, std::vector<HWND>* out) {
    Window* w = LiveWindow(hwnd);
    if (!w) return;
    out->push_back(hwnd);
    for (HWND child : w->children) CollectWithin(child, out);
}

}  // namespace

void FocusGainedInToolkit(Window& control, WORD gainCode) {
    if (FocusNotice* n = NoticeOf(&control)) ++n->gained;
    NotifyParent(control, gainCode);
}

void FocusLostInToolkit(Window& control) {
    FocusNotice* n = NoticeOf(&control);
    if (n && n->Owing()) Post(control.hwnd, LM_FOCUSLOST, static_cast<WPARAM>(n->gained), 0);
}

bool FocusReportingMessage(Window& control, UINT message, WPARAM wParam) {
    if (message != LM_FOCUSLOST) return ReplayKey(control, message, wParam);
    Tell(control.hwnd, static_cast<unsigned>(wParam));
    return true;
}

void TellFocusLossesWithin(HWND window) {
    // Inside the toolkit's event handling no procedure may run; the toolkit's own focus-out
    // then tells the loss through the queue.
    if (WindowSystem().toolkitDepth > 0) return;
    std::vector<HWND> inside;
    CollectWithin(window, &inside);
    for (HWND hwnd : inside)
        if (FocusNotice* n = NoticeOf(LiveWindow(hwnd)); n && n->Owing()) Tell(hwnd, n->gained);
}

bool TellFocusLeaving(HWND from, HWND to) {
    if (from == to || WindowSystem().toolkitDepth > 0) return false;
    FocusNotice* n = NoticeOf(LiveWindow(from));
    if (!n || !n->Owing()) return false;
    Tell(from, n->gained);
    return true;
}

void FocusStayed(HWND from) {
    FocusNotice* n = NoticeOf(LiveWindow(from));
    if (n && !n->Owing()) ++n->gained;
}

}  // namespace win16
