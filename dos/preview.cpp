/*
 * Turns colours into grey palette entries and picture coordinates into screen positions around the
 * centre. SetUp must run before Plot, which places pixels by the sizes stored there.
 */
#include "dos/preview.h"

#include <algorithm>
#include <cmath>

#include "render/picture_grid.h"

namespace {

// A channel that is not a number fails the comparison and passes through, to be caught by the
// isnan test on the brightness.
double Clamped(double channel) { return channel > 255.0 ? 255.0 : channel; }

}  // namespace

int BrightnessIndex(VECTOR colour) {
    const double red = Clamped(colour.x);
    const double green = Clamped(colour.y);
    const double blue = Clamped(colour.z);
    const double brightness = std::sqrt(green * green + blue * blue + red * red);
    if (std::isnan(brightness)) {
        return 0;
    }
    // Compared before the conversion, so huge values (or infinity) never reach it.
    return brightness >= 255.0 ? 255 : static_cast<int>(brightness);
}

FrameRect PreviewFrame(int screenWidth, int screenHeight, int width, int height) {
    // A 9 x 7 picture on a 320 x 200 screen gets the frame (156, 97) to (164, 103).
    const int left = screenWidth / 2 + ColumnOffset(0, width);
    const int top = screenHeight / 2 - LineOffset(0, height);
    return FrameRect{left, top, left + width - 1, top + height - 1};
}

void Preview::SetUp(int width, int height) {
    width_ = width;
    height_ = height;
    display_.SetVideoMode(VIDEO_MODE_VGA_256);
    screenWidth_ = display_.ScreenWidth();
    screenHeight_ = display_.ScreenHeight();
    // Four neighbouring entries share a grey. Colour (100, 100, 100) has brightness 173.2, so
    // entry 173 and grey 43.
    for (int i = 0; i < VgaScreen::COLOURS; ++i) {
        display_.SetPaletteEntry(i, i / 4, i / 4, i / 4);
    }
    display_.SetColour(255);
    const FrameRect frame = PreviewFrame(screenWidth_, screenHeight_, width, height);
    display_.Rectangle(frame.x1, frame.y1, frame.x2, frame.y2);
    display_.Refresh(VgaDisplay::When::Now);
}

void Preview::Plot(int i, int j, VECTOR colour) {
    display_.SetColour(BrightnessIndex(colour));
    display_.SetPixel(screenWidth_ / 2 + ColumnOffset(i, width_),
                      screenHeight_ / 2 - LineOffset(j, height_));
}

void Preview::End() {
    display_.SetVideoMode(VIDEO_MODE_TEXT);
    display_.SetTextRows(43);
}
