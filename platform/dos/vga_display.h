#pragma once

// The VGA screen as a program uses it: the graphics operations on the screen in memory, and a
// view that shows it while graphics mode is on. Switching to mode 19 opens the view (a window
// when a display is available, else the terminal on standard output, else none: the picture
// then stays in memory); switching back to text mode closes it, which gives the terminal its
// own screen back as it was.

#include <chrono>
#include <functional>
#include <memory>

#include "platform/dos/keyboard.h"
#include "platform/dos/screen_view.h"
#include "platform/dos/vga_screen.h"

enum class PreviewPlace {
    Automatic,  // a window, else the terminal on standard output, else nowhere
    Nowhere,    // kept in memory only
};

// Opens a window that shows the screen on a desktop, or gives null when there is none. The
// program hands in the window system's opener (platform/dos/qt/window_view.h), which sits
// above this library; without one, Automatic shows the screen in the terminal.
using WindowOpener = std::function<std::unique_ptr<ScreenView>()>;

class VgaDisplay {
  public:
    explicit VgaDisplay(PreviewPlace place = PreviewPlace::Automatic, WindowOpener openWindow = {})
        : place_(place), openWindow_(std::move(openWindow)) {}
    ~VgaDisplay();
    VgaDisplay(const VgaDisplay&) = delete;
    VgaDisplay& operator=(const VgaDisplay&) = delete;

    void SetVideoMode(int mode);
    int ScreenWidth() const { return screen_.ScreenWidth(); }
    int ScreenHeight() const { return screen_.ScreenHeight(); }
    void SetPaletteEntry(int index, int red, int green, int blue) {
        screen_.SetPaletteEntry(index, red, green, blue);
    }
    void SetColour(int index) { screen_.SetColour(index); }
    void Rectangle(int x1, int y1, int x2, int y2) { screen_.Rectangle(x1, y1, x2, y2); }
    void SetPixel(int x, int y) { screen_.SetPixel(x, y); }
    void SetTextRows(int rows) { screen_.SetTextRows(rows); }

    // Brings the view up to date with the screen; unless forced, at most a few dozen times a
    // second, so plotting pixel by pixel does not flood the terminal.
    enum class When { Due, Now };
    void Refresh(When when = When::Due);

    // The window's key presses while the view is a window; null otherwise.
    KeyWindow* keyWindow() { return view_ != nullptr ? view_->keyWindow() : nullptr; }
    bool HasView() const { return view_ != nullptr; }
    const VgaScreen& screen() const { return screen_; }

  private:
    PreviewPlace place_;
    WindowOpener openWindow_;
    VgaScreen screen_;
    std::unique_ptr<ScreenView> view_;
    std::uint64_t shownChanges_ = 0;
    std::chrono::steady_clock::time_point lastShown_{};
};
