#include "win/window_walk.h"

#include <cstring>

bool IsWindowOfClass(HWND hwnd, const char* className) {
    char name[50] = {};
    GetClassName(hwnd, name, sizeof name);
    return std::strcmp(name, className) == 0;
}

namespace {

// Visits every top-level window of the class in window-manager order. The next window is taken
// before the visit, so a visit that destroys its window does not end the walk.
template <class Visit>
void WalkClass(const char* className, Visit visit) {
    HWND next;
    for (HWND hwnd = FindWindow(className, nullptr); hwnd; hwnd = next) {
        next = GetWindow(hwnd, GW_HWNDNEXT);
        if (IsWindowOfClass(hwnd, className)) visit(hwnd);
    }
}

}  // namespace

int CountClassWindows(const char* className) {
    int count = 0;
    WalkClass(className, [&](HWND) { ++count; });
    return count;
}

void SendToClass(const char* className, UINT message, WPARAM wParam, LPARAM lParam) {
    WalkClass(className, [&](HWND hwnd) { SendMessage(hwnd, message, wParam, lParam); });
}

void SendToOwnedClass(HWND owner, const char* className, UINT message, WPARAM wParam,
                      LPARAM lParam) {
    ForEachOwnedWindow(owner, className,
                       [&](HWND hwnd) { SendMessage(hwnd, message, wParam, lParam); });
}

void ForEachOwnedWindow(HWND owner, const char* className, const std::function<void(HWND)>& visit) {
    WalkClass(className, [&](HWND hwnd) {
        if (GetParent(hwnd) == owner) visit(hwnd);
    });
}
