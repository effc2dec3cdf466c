#pragma once

// The VGA screen in memory: 320 x 200 pixels of 256 colours through a palette of 64-step
// red, green and blue registers, with the graphics operations a program draws with. Where the
// screen is shown (a window, the terminal) is the business of a ScreenView; this class is only
// the picture and its palette.

#include <array>
#include <cstdint>

constexpr int VIDEO_MODE_TEXT = 3;      // 80-column colour text
constexpr int VIDEO_MODE_VGA_256 = 19;  // 320 x 200 pixels, 256 colours

struct PaletteEntry {
    std::uint8_t red = 0;  // 0..63
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
};

struct Rgb {
    std::uint8_t red;  // 0..255
    std::uint8_t green;
    std::uint8_t blue;
    bool operator==(const Rgb&) const = default;
};

class VgaScreen {
  public:
    static constexpr int WIDTH = 320;
    static constexpr int HEIGHT = 200;
    static constexpr int COLOURS = 256;

    // Mode 19 clears the screen to colour 0 and sets every palette entry to black; mode 3 is
    // text mode, in which the graphics operations draw nothing. Other modes are ignored.
    void SetVideoMode(int mode);
    int videoMode() const { return mode_; }

    // The screen size in pixels: 320 x 200 in mode 19, 0 x 0 in text mode.
    int ScreenWidth() const;
    int ScreenHeight() const;

    // Entry index (0..255; others ignored) gets red, green, blue on the 0..63 scale (values
    // outside are cut to 0..63).
    void SetPaletteEntry(int index, int red, int green, int blue);
    // The drawing colour; an index above 255 draws as 255, one below 0 as 0.
    void SetColour(int index);
    int colour() const { return colour_; }
    // The outline of the rectangle with corners (x1, y1) and (x2, y2), both included, in the
    // drawing colour; the parts outside the screen are not drawn.
    void Rectangle(int x1, int y1, int x2, int y2);
    // One pixel in the drawing colour; a pixel outside the screen is ignored.
    void SetPixel(int x, int y);
    void SetTextRows(int rows) { textRows_ = rows; }
    int textRows() const { return textRows_; }

    std::uint8_t PixelAt(int x, int y) const { return pixels_[y * WIDTH + x]; }
    PaletteEntry Palette(int index) const { return palette_[index]; }
    // The colour a pixel shows, the 64 register steps spread over 0..255 (63 is 255).
    Rgb ShownColour(int x, int y) const {
        const PaletteEntry entry = palette_[PixelAt(x, y)];
        return Rgb{Intensity(entry.red), Intensity(entry.green), Intensity(entry.blue)};
    }
    static std::uint8_t Intensity(std::uint8_t level) {
        return static_cast<std::uint8_t>((level * 255 + 31) / 63);
    }

    // Counts every change of pixels or palette, so a view can tell whether it is up to date.
    std::uint64_t changes() const { return changes_; }

  private:
    int mode_ = VIDEO_MODE_TEXT;
    int colour_ = 0;
    int textRows_ = 25;
    std::uint64_t changes_ = 0;
    std::array<PaletteEntry, COLOURS> palette_{};
    std::array<std::uint8_t, WIDTH * HEIGHT> pixels_{};
};
