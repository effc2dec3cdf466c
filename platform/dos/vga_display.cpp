/*
 * Keeps a view open while the screen is in graphics mode and redraws it when the screen's change
 * counter differs from the one last shown, at most once per 40 ms unless forced.
 */
#include "platform/dos/vga_display.h"

#include <unistd.h>

#include "platform/dos/terminal_view.h"

namespace {

constexpr std::chrono::milliseconds REFRESH_INTERVAL{40};

std::unique_ptr<ScreenView> OpenView(PreviewPlace place, const WindowOpener& openWindow) {
    if (place == PreviewPlace::Nowhere) {
        return nullptr;
    }
    if (openWindow) {
        // An opener that gives null falls through to the terminal.
        if (std::unique_ptr<ScreenView> window = openWindow()) {
            return window;
        }
    }
    return TerminalView::Open(STDOUT_FILENO);
}

}  // namespace

VgaDisplay::~VgaDisplay() { view_.reset(); }

void VgaDisplay::SetVideoMode(int mode) {
    screen_.SetVideoMode(mode);
    if (mode == VIDEO_MODE_VGA_256) {
        if (view_ == nullptr) {
            view_ = OpenView(place_, openWindow_);
        }
        Refresh(When::Now);
    } else if (mode == VIDEO_MODE_TEXT) {
        view_.reset();
    }
}

void VgaDisplay::Refresh(When when) {
    if (view_ == nullptr || screen_.changes() == shownChanges_) {
        return;
    }
    const auto now = std::chrono::steady_clock::now();
    // The change stays pending: shownChanges_ is left alone, so a later call still draws it.
    if (when == When::Due && now - lastShown_ < REFRESH_INTERVAL) {
        return;
    }
    view_->Show(screen_);
    shownChanges_ = screen_.changes();
    lastShown_ = now;
}
