/*
 * Turns a VgaScreen into escape sequences, two picture pixels to a character cell. FitToTerminal
 * fixes the scale and position; each Update then samples every cell, compares it with the one last
 * drawn and returns text for those that differ. The results must reach the terminal complete and
 * in order, as each builds on the earlier ones. Nothing resets that memory, so a resized or
 * cleared terminal needs a new TerminalPicture.
 */
#include "platform/dos/terminal_picture.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

const char UPPER_HALF_BLOCK[] = "\xE2\x96\x80";  // U+2580

void AppendColour(std::string* out, const char* ground, Rgb c) {
    char text[32];
    std::snprintf(text, sizeof text, "\x1b[%s;2;%d;%d;%dm", ground, c.red, c.green, c.blue);
    *out += text;
}

// Takes 0-based positions; the terminal counts from 1, so (0, 0) becomes "1;1".
void AppendMoveTo(std::string* out, int row, int column) {
    char text[32];
    std::snprintf(text, sizeof text, "\x1b[%d;%dH", row + 1, column + 1);
    *out += text;
}

Rgb Mean(Rgb a, Rgb b) {
    return Rgb{static_cast<std::uint8_t>((a.red + b.red) / 2),
               static_cast<std::uint8_t>((a.green + b.green) / 2),
               static_cast<std::uint8_t>((a.blue + b.blue) / 2)};
}

// The screen pixels [first, end) that picture pixel i covers; at least one.
void Span(int i, double step, int limit, int* first, int* end) {
    *first = std::min(static_cast<int>(std::floor(i * step)), limit - 1);
    *end = std::clamp(static_cast<int>(std::floor((i + 1) * step)), *first + 1, limit);
}

}  // namespace

// For 80 x 25, 48 pixel rows are usable and the step is max(1, 320 / 80, 200 / 48) = 4.17, which
// gives 76 columns, 24 rows, left 2 and top 0.
TerminalLayout FitToTerminal(TerminalSize size) {
    TerminalLayout layout;
    const int columns = std::max(size.columns, 1);
    const int pixelRows = 2 * std::max(size.rows - 1, 1);
    // Never more than one picture pixel per screen pixel: enlarging by a fraction would
    // make some pixels wider than others.
    layout.step = std::max({1.0, static_cast<double>(VgaScreen::WIDTH) / columns,
                            static_cast<double>(VgaScreen::HEIGHT) / pixelRows});
    // The small allowance keeps an exact fit (step 2.0 for 160 columns) from losing a column
    // to rounding.
    layout.columns =
        std::clamp(static_cast<int>(VgaScreen::WIDTH / layout.step + 1e-9), 1, columns);
    layout.pixelRows =
        std::clamp(static_cast<int>(VgaScreen::HEIGHT / layout.step + 1e-9), 1, pixelRows);
    // An odd height leaves half a cell over: 75 pixel rows take 38 rows, and Sample fills the last
    // lower half with black.
    layout.rows = (layout.pixelRows + 1) / 2;
    layout.left = (columns - layout.columns) / 2;
    layout.top = (std::max(size.rows - 1, 1) - layout.rows) / 2;
    return layout;
}

TerminalPicture::TerminalPicture(TerminalLayout layout, ConsoleCharset charset)
    : layout_(layout),
      charset_(charset),
      drawn_(static_cast<std::size_t>(layout.columns) * layout.rows) {}

Rgb TerminalPicture::Sample(const VgaScreen& screen, int column, int pixelRow) const {
    if (pixelRow >= layout_.pixelRows) {
        return Rgb{0, 0, 0};
    }
    int x0, x1, y0, y1;
    // Neighbouring spans meet without gap or overlap: at step 2.5, column 0 covers x 0 to 1 and
    // column 1 covers 2 to 4.
    Span(column, layout_.step, VgaScreen::WIDTH, &x0, &x1);
    Span(pixelRow, layout_.step, VgaScreen::HEIGHT, &y0, &y1);
    int red = 0, green = 0, blue = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const Rgb c = screen.ShownColour(x, y);
            red += c.red;
            green += c.green;
            blue += c.blue;
        }
    }
    // Span never returns an empty range, so n is at least 1.
    const int n = (x1 - x0) * (y1 - y0);
    return Rgb{static_cast<std::uint8_t>(red / n), static_cast<std::uint8_t>(green / n),
               static_cast<std::uint8_t>(blue / n)};
}

std::string TerminalPicture::Update(const VgaScreen& screen) {
    std::string out;
    for (int row = 0; row < layout_.rows; ++row) {
        bool cursorHere = false;  // the cursor stands right after the last cell written
        for (int column = 0; column < layout_.columns; ++column) {
            const Cell cell{Sample(screen, column, 2 * row), Sample(screen, column, 2 * row + 1)};
            Cell& drawn = drawn_[static_cast<std::size_t>(row) * layout_.columns + column];
            // On the first call nothing is on the terminal yet, so a cell is written even if it
            // equals the initial contents of drawn_.
            if (!first_ && cell == drawn) {
                cursorHere = false;
                continue;
            }
            drawn = cell;
            // Writing a cell moves the cursor one to the right, so a run of changed cells needs a
            // single move at its start.
            if (!cursorHere) {
                AppendMoveTo(&out, layout_.top + row, layout_.left + column);
                cursorHere = true;
            }
            if (charset_ == ConsoleCharset::Utf8) {
                AppendColour(&out, "38", cell.upper);
                AppendColour(&out, "48", cell.lower);
                out += UPPER_HALF_BLOCK;
            } else {
                AppendColour(&out, "48", Mean(cell.upper, cell.lower));
                out += ' ';
            }
        }
    }
    // Resets the colours so later output does not inherit them; an unchanged screen gives an empty
    // string.
    if (!out.empty()) {
        out += "\x1b[0m";
    }
    first_ = false;
    return out;
}
