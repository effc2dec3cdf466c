#pragma once

// Somewhere a VgaScreen is shown: a window, the terminal.

#include "platform/dos/keyboard.h"
#include "platform/dos/vga_screen.h"

class ScreenView {
  public:
    virtual ~ScreenView() = default;
    // Brings what is shown up to date with the screen.
    virtual void Show(const VgaScreen& screen) = 0;
    // The key presses of a view that is a window; null for a view that has none.
    virtual KeyWindow* keyWindow() { return nullptr; }
};
