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
