// Hooks: the message filter hook, through which a program sees the messages of the loops the
// layer runs for it (modal dialogs) before they are handled.

#include <algorithm>
#include <vector>

#include "platform/win16/qt/layer.h"

namespace win16 {

namespace {

struct Hook {
    HHOOK handle;
    HOOKPROC proc;
};

// The installed hooks, the one installed last first.
std::vector<Hook>& Chain() {
    static std::vector<Hook> chain;
    return chain;
}

// The first hook after `after` (0: the first of all), or null.
const Hook* NextHook(HHOOK after) {
    auto& chain = Chain();
    auto it = chain.begin();
    if (after) {
        it = std::find_if(chain.begin(), chain.end(),
                          [after](const Hook& h) { return h.handle == after; });
        if (it != chain.end()) ++it;
    }
    return it == chain.end() ? nullptr : &*it;
}

}  // namespace

}  // namespace win16

using namespace win16;

HHOOK SetWindowsHookEx(int idHook, HOOKPROC proc, HINSTANCE, HTASK) {
    static HHOOK last = 0;
    if (idHook != WH_MSGFILTER || !proc) return 0;
    last = static_cast<HHOOK>(last + 1 ? last + 1 : 1);
    Chain().insert(Chain().begin(), Hook{last, proc});
    return last;
}

BOOL UnhookWindowsHookEx(HHOOK hook) {
    auto& chain = Chain();
    auto it = std::find_if(chain.begin(), chain.end(),
                           [hook](const Hook& h) { return h.handle == hook; });
    if (it == chain.end()) return FALSE;
    chain.erase(it);
    return TRUE;
}

LRESULT CallNextHookEx(HHOOK hook, int code, WPARAM wParam, LPARAM lParam) {
    const Hook* next = NextHook(hook);
    return next ? next->proc(code, wParam, lParam) : 0;
}

BOOL CallMsgFilter(LPMSG msg, int code) {
    const Hook* first = NextHook(0);
    if (!first || !msg) return FALSE;
    return first->proc(code, 0, reinterpret_cast<LPARAM>(msg)) != 0;
}
