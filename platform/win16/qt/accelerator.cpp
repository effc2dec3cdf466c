// Keyboard accelerators: tables from resources or built by the program, and
// TranslateAccelerator, which turns a key message into the WM_COMMAND of a window.

#include <map>
#include <vector>

#include "platform/win16/qt/layer.h"

namespace win16 {

namespace {

struct AcceleratorTable {
    std::vector<ACCEL> entries;
    bool fromResource = false;
};

HandleTable<AcceleratorTable, 8>& Tables() {
    static HandleTable<AcceleratorTable, 8> tables;
    return tables;
}

bool Down(int vk) { return GetKeyState(vk) < 0; }

bool Matches(const ACCEL& entry, const MSG& msg) {
    if (entry.fVirt & FVIRTKEY) {
        if (msg.message != WM_KEYDOWN && msg.message != WM_SYSKEYDOWN) return false;
        if (msg.wParam != entry.key) return false;
        return ((entry.fVirt & FSHIFT) != 0) == Down(VK_SHIFT) &&
               ((entry.fVirt & FCONTROL) != 0) == Down(VK_CONTROL) &&
               ((entry.fVirt & FALT) != 0) == Down(VK_MENU);
    }
    return msg.message == WM_CHAR && msg.wParam == entry.key;
}

// Whether the command may be sent: not to a disabled window, not while the mouse is captured,
// not for an item its menu shows grayed or disabled.
bool MaySend(HWND hwnd, UINT command) {
    if (!IsWindowEnabled(hwnd) || GetCapture()) return false;
    const UINT state = GetMenuState(GetMenu(hwnd), command, MF_BYCOMMAND);
    return state == static_cast<UINT>(-1) || !(state & (MF_GRAYED | MF_DISABLED));
}

}  // namespace

}  // namespace win16

using namespace win16;

HACCEL LoadAccelerators(HINSTANCE, LPCSTR name) {
    static std::map<std::string, HACCEL> loaded;
    const ACCEL* data = FindAcceleratorResource(name);
    if (!data) return 0;
    const std::string key = ResourceKey(name);
    if (auto it = loaded.find(key); it != loaded.end() && Tables().Get(it->second))
        return it->second;
    auto table = std::make_shared<AcceleratorTable>();
    table->fromResource = true;
    for (const ACCEL* entry = data; !(entry->fVirt & ACCEL_END); ++entry)
        table->entries.push_back(*entry);
    return loaded[key] = Tables().Add(table);
}

HACCEL CreateAcceleratorTable(const ACCEL* entries, int count) {
    if (!entries || count <= 0) return 0;
    auto table = std::make_shared<AcceleratorTable>();
    table->entries.assign(entries, entries + count);
    return Tables().Add(table);
}

BOOL DestroyAcceleratorTable(HACCEL handle) {
    AcceleratorTable* table = Tables().Get(handle);
    if (!table || table->fromResource) return FALSE;
    Tables().Remove(handle);
    return TRUE;
}

int TranslateAccelerator(HWND hwnd, HACCEL handle, LPMSG msg) {
    AcceleratorTable* table = Tables().Get(handle);
    if (!table || !msg || !LiveWindow(hwnd)) return 0;
    for (const ACCEL& entry : table->entries) {
        if (!Matches(entry, *msg)) continue;
        if (MaySend(hwnd, entry.cmd)) SendMessage(hwnd, WM_COMMAND, entry.cmd, MAKELONG(0, 1));
        return 1;
    }
    return 0;
}
