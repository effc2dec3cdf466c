// The keyboard as the program sees it: the state of every key as of the last key message
// taken from the queue (GetKeyState), and the key messages of the modifier keys, queued so
// that they always agree with the keys typed after them.

#include <array>

#include "platform/win16/qt/layer.h"

namespace win16 {

namespace {

struct Keyboard {
    std::array<bool, 256> down{};  // As the key messages taken from the queue tell it.
    bool shiftPosted = false;      // As the key messages queued so far tell it.
    bool controlPosted = false;
};

Keyboard& Keys() {
    static Keyboard keys;
    return keys;
}

void PostModifier(HWND hwnd, int vk, bool down, bool& posted) {
    if (posted == down) return;
    posted = down;
    Post(hwnd, down ? WM_KEYDOWN : WM_KEYUP, static_cast<WPARAM>(vk), 1);
}

}  // namespace

void KeyMessageTaken(const MSG& msg) {
    if (msg.message != WM_KEYDOWN && msg.message != WM_KEYUP) return;
    if (msg.wParam < Keys().down.size()) Keys().down[msg.wParam] = msg.message == WM_KEYDOWN;
}

void PostModifiers(HWND hwnd, Qt::KeyboardModifiers modifiers) {
    PostModifier(hwnd, VK_SHIFT, (modifiers & Qt::ShiftModifier) != 0, Keys().shiftPosted);
    PostModifier(hwnd, VK_CONTROL, (modifiers & Qt::ControlModifier) != 0, Keys().controlPosted);
}

void ModifierKey(HWND hwnd, int vk, bool down) {
    if (vk == VK_SHIFT) PostModifier(hwnd, vk, down, Keys().shiftPosted);
    if (vk == VK_CONTROL) PostModifier(hwnd, vk, down, Keys().controlPosted);
}

Qt::KeyboardModifiers HeldModifiers() {
    Qt::KeyboardModifiers m;
    if (Keys().down[VK_SHIFT]) m |= Qt::ShiftModifier;
    if (Keys().down[VK_CONTROL]) m |= Qt::ControlModifier;
    return m;
}

void ResetKeyboard() { Keys() = Keyboard{}; }

}  // namespace win16

using namespace win16;

int GetKeyState(int vk) {
    if (vk < 0 || vk >= static_cast<int>(Keys().down.size())) return 0;
    return Keys().down[static_cast<std::size_t>(vk)] ? static_cast<short>(0x8000) : 0;
}
