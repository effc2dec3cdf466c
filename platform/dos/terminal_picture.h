#pragma once

// The screen drawn with characters in a 24-bit colour terminal. Each character cell shows two
// picture pixels, one above the other: the upper half block in the foreground colour over the
// background colour (in a terminal that does not speak UTF-8, a space in the background colour
// shows the mean of both). The picture is scaled down, keeping its proportions, to the largest
// size the terminal holds (never enlarged), each pixel the mean of the screen pixels it covers,
// and centred.

#include <string>
#include <vector>

#include "platform/dos/console.h"
#include "platform/dos/terminal.h"
#include "platform/dos/vga_screen.h"

struct TerminalLayout {
    int columns = 0;    // picture width in character cells (= pixels)
    int pixelRows = 0;  // picture height in pixels
    int rows = 0;       // picture height in character cells (pixels / 2, rounded up)
    int left = 0;       // first column on the terminal, 0-based
    int top = 0;        // first row on the terminal, 0-based
    double step = 1.0;  // screen pixels per picture pixel
};

// The layout for a terminal of the given size. The last terminal row stays free, so writing
// the bottom-right cell can never scroll the screen.
TerminalLayout FitToTerminal(TerminalSize size);

class TerminalPicture {
  public:
    TerminalPicture(TerminalLayout layout, ConsoleCharset charset);

    // The escape sequences and characters that bring the terminal from what was drawn before
    // to the screen as it is now: everything on the first call, only the changed cells after.
    std::string Update(const VgaScreen& screen);

    const TerminalLayout& layout() const { return layout_; }

  private:
    struct Cell {
        Rgb upper;
        Rgb lower;
        bool operator==(const Cell&) const = default;
    };
    Rgb Sample(const VgaScreen& screen, int column, int pixelRow) const;

    TerminalLayout layout_;
    ConsoleCharset charset_;
    std::vector<Cell> drawn_;
    bool first_ = true;
};
