/*
 * Writes palette indices into a 320 x 200 array and raises a counter with each accepted change of
 * mode, palette or pixel. Rectangle draws through SetPixel and leaves the mode and bounds checks
 * to it. Colour values are clamped, while unknown modes, bad palette indices and pixels off the
 * screen are dropped without counting.
 */
#include "platform/dos/vga_screen.h"

#include <algorithm>

namespace {

std::uint8_t Register(int value) { return static_cast<std::uint8_t>(std::clamp(value, 0, 63)); }

}  // namespace

void VgaScreen::SetVideoMode(int mode) {
    if (mode == VIDEO_MODE_VGA_256) {
        pixels_.fill(0);
        palette_.fill(PaletteEntry{});
        colour_ = 0;
    } else if (mode != VIDEO_MODE_TEXT) {
        return;
    }
    mode_ = mode;
    ++changes_;
}

int VgaScreen::ScreenWidth() const { return mode_ == VIDEO_MODE_VGA_256 ? WIDTH : 0; }

int VgaScreen::ScreenHeight() const { return mode_ == VIDEO_MODE_VGA_256 ? HEIGHT : 0; }

void VgaScreen::SetPaletteEntry(int index, int red, int green, int blue) {
    if (index < 0 || index >= COLOURS) {
        return;
    }
    palette_[index] = PaletteEntry{Register(red), Register(green), Register(blue)};
    ++changes_;
}

// The clamp keeps the later cast to a byte from wrapping: 300 becomes 255, not 44. The counter
// stays, as nothing visible has changed yet.
void VgaScreen::SetColour(int index) { colour_ = std::clamp(index, 0, COLOURS - 1); }

void VgaScreen::SetPixel(int x, int y) {
    if (mode_ != VIDEO_MODE_VGA_256 || x < 0 || y < 0 || x >= WIDTH || y >= HEIGHT) {
        return;
    }
    pixels_[y * WIDTH + x] = static_cast<std::uint8_t>(colour_);
    ++changes_;
}

void VgaScreen::Rectangle(int x1, int y1, int x2, int y2) {
    if (x1 > x2) {
        std::swap(x1, x2);
    }
    if (y1 > y2) {
        std::swap(y1, y2);
    }
    // Only the part of each edge that can lie on the screen is walked, so a huge rectangle
    // costs no more than the screen's own edges.
    const int left = std::max(x1, -1);
    const int right = std::min(x2, WIDTH);
    for (int x = left; x <= right; ++x) {
        SetPixel(x, y1);
        SetPixel(x, y2);
    }
    const int top = std::max(y1, -1);
    const int bottom = std::min(y2, HEIGHT);
    // The corners are drawn a second time here, which leaves the picture the same.
    for (int y = top; y <= bottom; ++y) {
        SetPixel(x1, y);
        SetPixel(x2, y);
    }
}
