#pragma once

// What the layer's tests share: a fixture that starts the harness and resets it after every
// test, and a recorder of the messages a window procedure receives.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/win16/harness.h"
#include "platform/win16/win16.h"

namespace win16test {

struct Received {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    bool operator==(const Received&) const = default;
};

// The messages recorded by RecordingProc, with the ones every window receives at creation
// left out unless asked for.
std::vector<Received>& Log();
std::vector<UINT> Messages(HWND hwnd);
LRESULT RecordingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// The ids of the commands (WM_COMMAND) recorded for hwnd with the notification code in the
// high word of lParam: 0 from a menu, 1 from an accelerator.
std::vector<WPARAM> CommandsOf(HWND hwnd, WORD code);

// Registers a class of the procedure with nothing else set but the background; true when it
// is new.
bool RegisterProcClass(HINSTANCE instance, const char* className, WNDPROC proc,
                       HBRUSH background = 0);
// The client rectangle of the window.
RECT ClientRect(HWND hwnd);

// A dialog template of the items in the dialogs' usual font, 8 point "MS Sans Serif".
constexpr DIALOG_DATA DialogTemplate(int x, int y, int cx, int cy, DWORD style, LPCSTR caption,
                                     const DIALOGITEM_DATA* items, int itemCount) {
    return {x, y, cx, cy, style, caption, 8, "MS Sans Serif", items, itemCount};
}
template <std::size_t N>
constexpr DIALOG_DATA DialogTemplate(int x, int y, int cx, int cy, DWORD style, LPCSTR caption,
                                     const DIALOGITEM_DATA (&items)[N]) {
    return DialogTemplate(x, y, cx, cy, style, caption, items, int(N));
}

// Registers "RecordClass" (RecordingProc, CS_DBLCLKS, 6 extra bytes, white background) and
// creates a visible top-level window of it.
HWND MakeRecordingWindow(HINSTANCE instance, int width = 200, int height = 150,
                         DWORD style = WS_OVERLAPPEDWINDOW, HWND owner = 0);

// Registers a class of RecordingProc with the menu resource menuName (white background) and
// creates a visible 300 x 200 top-level window of it.
HWND MakeMenuWindow(HINSTANCE instance, const char* className, const char* menuName,
                    const char* title);

class LayerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        instance = harness::Start();
        Log().clear();
    }
    void TearDown() override { harness::Reset(); }
    HINSTANCE instance = 0;
};

}  // namespace win16test
