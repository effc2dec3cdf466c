// The message queue and the loops over it: GetMessage, PeekMessage, DispatchMessage,
// SendMessage, PostMessage, and the loop that modal windows run.
//
// Toolkit events are handled from inside these loops and only ever post messages, so window
// procedures run from here or from SendMessage and may start nested loops at any time.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>

#include "platform/win16/qt/layer.h"
#include "platform/win16/qt/test_hooks.h"

namespace win16 {

namespace {

enum class Fetched { Message, RanStep, PassEnded, Nothing };

bool InRange(UINT message, UINT first, UINT last) {
    return (first == 0 && last == 0) || (message >= first && message <= last);
}

bool TakePosted(MSG* msg, HWND filter, UINT first, UINT last, bool remove) {
    auto& q = WindowSystem().queue;
    for (auto it = q.begin(); it != q.end(); ++it) {
        if (filter && it->hwnd != filter) continue;
        if (!InRange(it->message, first, last)) continue;
        *msg = *it;
        if (remove) {
            q.erase(it);
            KeyMessageTaken(*msg);
        }
        return true;
    }
    return false;
}

bool TakePaint(MSG* msg, HWND filter, UINT first, UINT last) {
    if (!InRange(WM_PAINT, first, last)) return false;
    for (HWND hwnd : WindowSystem().invalidWindows) {
        if (filter && hwnd != filter) continue;
        if (!IsWindowVisible(hwnd)) continue;
        *msg = MSG{hwnd, WM_PAINT, 0, 0, 0, POINT{0, 0}};
        return true;
    }
    return false;
}

// What is waiting: posted messages, the quit message, then paints; under a test harness the
// toolkit's pending events are turned into messages before the queue counts as empty.
bool TakeWaiting(MSG* msg, HWND filter, UINT first, UINT last, bool remove) {
    for (int pass = 0; pass < 2; ++pass) {
        if (TakePosted(msg, filter, first, last, remove)) return true;
        if (WindowSystem().quitPosted && !filter) {
            *msg = MSG{0, WM_QUIT, static_cast<WPARAM>(WindowSystem().quitCode), 0, 0, POINT{0, 0}};
            if (remove) WindowSystem().quitPosted = false;
            return true;
        }
        if (TakePaint(msg, filter, first, last)) return true;
        // Otherwise an empty queue stays cheap.
        if (pass == 0 && !(TestHarness().hooks && ProcessToolkit(true))) break;
    }
    return false;
}

// A scripted step runs when a loop finds nothing waiting. What the step did (input, posted
// messages) then belongs to the same pass of that loop, as a user's input made while a loop
// drains the queue does: PeekMessage takes it at once, and the pass ends at the next empty
// point without running another step (PassEnded). The passes still taking what their step
// queued are kept by the dispatch depth of their loop; a loop at a smaller depth runs again
// only once the deeper ones have ended.
Fetched Fetch(MSG* msg, HWND filter, UINT first, UINT last, bool remove) {
    if (TestHarness().aborting) return Fetched::Nothing;
    std::vector<int>& passes = TestHarness().stepPasses;
    const int depth = WindowSystem().dispatchDepth;
    while (!passes.empty() && passes.back() > depth) passes.pop_back();
    if (TakeWaiting(msg, filter, first, last, remove)) return Fetched::Message;
    if (!passes.empty() && passes.back() == depth) {
        passes.pop_back();
        return Fetched::PassEnded;
    }
    if (!TestHarness().hooks) return Fetched::Nothing;
    const std::size_t open = passes.size();
    if (!TestHarness().hooks->RunStep()) return Fetched::Nothing;
    passes.resize(std::min(open, passes.size()));  // Loops the step ran itself have ended.
    passes.push_back(depth);
    return Fetched::RanStep;
}

LRESULT CallProc(Window* w, UINT message, WPARAM wParam, LPARAM lParam) {
    WNDPROC proc = w->proc;
    HWND hwnd = w->hwnd;
    if (WindowSystem().toolkitDepth > 0 && TestHarness().hooks)
        TestHarness().hooks->ProcedureInsideToolkit(hwnd, message);
    ++WindowSystem().dispatchDepth;
    LRESULT result = proc ? proc(hwnd, message, wParam, lParam) : 0;
    if (--WindowSystem().dispatchDepth == 0) WindowSystem().graveyard.clear();
    return result;
}

}  // namespace

bool ProcessToolkit(bool force) {
    // Toolkit events are looked at about every half millisecond, not on every call: the
    // tracer window peeks once per pixel.
    static QElapsedTimer clock;
    static qint64 last = 0;
    static unsigned calls = 0;
    if (!clock.isValid()) clock.start();
    if (!force) {
        if ((++calls & 15) != 0) return false;
        qint64 now = clock.nsecsElapsed();
        if (now - last < 500000) return false;
    }
    last = clock.nsecsElapsed();
    ++WindowSystem().toolkitDepth;
    QCoreApplication::processEvents();
    --WindowSystem().toolkitDepth;
    return true;
}

void WaitForToolkit() {
    ++WindowSystem().toolkitDepth;
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    --WindowSystem().toolkitDepth;
}

void Post(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    WindowSystem().queue.push_back(MSG{hwnd, message, wParam, lParam, 0, POINT{0, 0}});
}

void PurgeMessages(HWND hwnd) {
    auto& q = WindowSystem().queue;
    for (auto it = q.begin(); it != q.end();) {
        if (it->hwnd != hwnd) {
            ++it;
            continue;
        }
        // A key released while its window went away is up all the same.
        KeyMessageTaken(*it);
        it = q.erase(it);
    }
}

bool RunLoopUntil(const std::function<bool()>& done, HWND dialogKeys) {
    // A pass of this loop that a step opened closes with the loop.
    struct ClosePasses {
        std::size_t open = TestHarness().stepPasses.size();
        ~ClosePasses() {
            TestHarness().stepPasses.resize(std::min(open, TestHarness().stepPasses.size()));
        }
    } closePasses;
    while (!done()) {
        if (TestHarness().aborting) return false;
        MSG msg;
        Fetched f = Fetch(&msg, 0, 0, 0, true);
        if (f == Fetched::RanStep || f == Fetched::PassEnded) continue;
        if (f == Fetched::Nothing) {
            if (TestHarness().hooks) {
                if (done()) break;
                TestHarness().hooks->Stuck("a modal loop");
                return false;
            }
            WaitForToolkit();
            continue;
        }
        if (msg.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(msg.wParam));
            return false;
        }
        if (dialogKeys && CallMsgFilter(&msg, MSGF_DIALOGBOX)) continue;
        if (dialogKeys && HandleDialogKey(dialogKeys, msg)) continue;
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    return true;
}

}  // namespace win16

using namespace win16;

BOOL GetMessage(LPMSG msg, HWND hwnd, UINT first, UINT last) {
    MSG local;
    if (!msg) msg = &local;
    for (;;) {
        if (TestHarness().aborting) {
            *msg = MSG{0, WM_QUIT, 0, 0, 0, POINT{0, 0}};
            return FALSE;
        }
        ProcessToolkit(false);  // Input keeps arriving while the queue never runs empty.
        Fetched f = Fetch(msg, hwnd, first, last, true);
        if (f == Fetched::Message) return msg->message != WM_QUIT;
        if (f == Fetched::RanStep || f == Fetched::PassEnded) continue;
        if (TestHarness().hooks) {
            TestHarness().hooks->Stuck("GetMessage");
            continue;
        }
        WaitForToolkit();
    }
}

BOOL PeekMessage(LPMSG msg, HWND hwnd, UINT first, UINT last, UINT remove) {
    MSG local;
    if (!msg) msg = &local;
    ProcessToolkit(false);
    const bool take = (remove & PM_REMOVE) != 0;
    Fetched f = Fetch(msg, hwnd, first, last, take);
    // What a scripted step queued is taken in the pass the step ran in (see Fetch).
    if (f == Fetched::RanStep) f = Fetch(msg, hwnd, first, last, take);
    return f == Fetched::Message;
}

BOOL TranslateMessage(const MSG* msg) {
    // Characters are queued with their key messages already.
    return msg && (msg->message == WM_KEYDOWN || msg->message == WM_KEYUP);
}

LRESULT DispatchMessage(const MSG* msg) {
    if (!msg || !msg->hwnd) return 0;
    Window* w = LiveWindow(msg->hwnd);
    if (!w) return 0;
    return CallProc(w, msg->message, msg->wParam, msg->lParam);
}

LRESULT SendMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    Window* w = LiveWindow(hwnd);
    if (!w) return 0;
    return CallProc(w, message, wParam, lParam);
}

BOOL PostMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (hwnd && !LiveWindow(hwnd)) return FALSE;
    Post(hwnd, message, wParam, lParam);
    return TRUE;
}

void PostQuitMessage(int exitCode) {
    WindowSystem().quitPosted = true;
    WindowSystem().quitCode = exitCode;
}
