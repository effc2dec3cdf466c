#pragma once

// The preview window, for the programs that show the VGA screen on a desktop. Nothing of the
// window system shows through this header: the rest of the program sees a ScreenView.

#include <memory>

#include "platform/dos/screen_view.h"

enum class WindowSystem {
    Real,       // only a real desktop: DISPLAY or WAYLAND_DISPLAY set and reachable
    Offscreen,  // the off-screen window system is good enough (tests)
};

// A window that shows the screen integer-scaled with crisp pixels and whose key presses (and
// its closing) count as key presses; null when no such window system is available.
std::unique_ptr<ScreenView> OpenWindowView(WindowSystem system);
