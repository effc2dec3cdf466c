// Timers: a toolkit timer per window and id that posts WM_TIMER (wParam the id) whenever it
// runs out, unless the one posted before is still queued, as the platform's timers do: a
// program that is busy gets one message, not a pile of them.

#include <QPointer>
#include <QTimer>
#include <map>
#include <utility>

#include "platform/win16/qt/layer.h"

namespace win16 {

namespace {

using TimerKey = std::pair<HWND, UINT>;

// The timers of every window, by window and id. The toolkit deletes a timer with its window's
// widget, which leaves a null pointer here until the key is used again.
std::map<TimerKey, QPointer<QTimer>>& Timers() {
    static std::map<TimerKey, QPointer<QTimer>> timers;
    return timers;
}

bool Queued(HWND hwnd, UINT id) {
    for (const MSG& m : WindowSystem().queue)
        if (m.hwnd == hwnd && m.message == WM_TIMER && m.wParam == id) return true;
    return false;
}

}  // namespace

}  // namespace win16

using namespace win16;

UINT SetTimer(HWND hwnd, UINT id, UINT elapse, TIMERPROC) {
    Window* w = LiveWindow(hwnd);
    if (!w || !w->outer) return 0;
    QPointer<QTimer>& timer = Timers()[{hwnd, id}];
    if (!timer) {
        timer = new QTimer(w->outer.data());
        QObject::connect(timer.data(), &QTimer::timeout, [hwnd, id] {
            if (LiveWindow(hwnd) && !Queued(hwnd, id)) Post(hwnd, WM_TIMER, id, 0);
        });
    }
    timer->start(static_cast<int>(elapse));
    return id;
}

BOOL KillTimer(HWND hwnd, UINT id) {
    const auto found = Timers().find({hwnd, id});
    if (found == Timers().end()) return FALSE;
    const bool running = found->second && found->second->isActive();
    delete found->second.data();
    Timers().erase(found);
    return running;
}
