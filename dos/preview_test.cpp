/*
 * Checks the preview from its arithmetic up to the pixels on an in-memory screen. The brightness
 * and frame functions are tested alone with tables of cases. The fixture then runs SetUp, Plot and
 * End on a display and reads mode, palette and pixels back from its VgaScreen, so no real screen
 * is needed.
 */
#include "dos/preview.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

TEST(BrightnessIndexTest, LengthOfTheClampedColourCutTo255) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        VECTOR colour;
        int index;
    };
    // 100 in each channel gives sqrt(30000) = 173.2, cut to 173, and 0.9 is cut to 0. The square
    // of -1e300 overflows to infinity, which counts as 255, while a single NaN channel makes the
    // whole colour 0.
    const Case cases[] = {
        {{0, 0, 0}, 0},      {{100, 100, 100}, 173}, {{255, 255, 255}, 255}, {{255, 0, 0}, 255},
        {{0, 0, 254}, 254},  {{3, 4, 0}, 5},         {{-3, 0, -4}, 5},       {{1000, 0, 0}, 255},
        {{0, 0.9, 0}, 0},    {{-1e300, 0, 0}, 255},  {{nan, 0, 0}, 0},       {{inf, inf, inf}, 255},
        {{0, -inf, 0}, 255},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BrightnessIndex(c.colour), c.index)
            << c.colour.x << ", " << c.colour.y << ", " << c.colour.z;
    }
}

TEST(PreviewFrameTest, OutermostPixelsOfThePictureArea) {
    struct Case {
        int w, h;
        FrameRect frame;
    };
    // A picture larger than the screen keeps its true corners: 640 x 480 starts at (160 - 320, 100
    // - 240) = (-160, -140) and ends 639 columns and 479 lines further on.
    const Case cases[] = {
        {320, 200, {0, 0, 319, 199}},
        {100, 50, {110, 75, 209, 124}},
        {640, 480, {-160, -140, 479, 339}},
        {2, 2, {159, 99, 160, 100}},
        // Odd sizes: the extra column and line lie right of and below the centre.
        {3, 1, {159, 100, 161, 100}},
        {101, 51, {110, 75, 210, 125}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PreviewFrame(320, 200, c.w, c.h), c.frame) << c.w << " x " << c.h;
    }
    // For even sizes this is the frame ((sw - w)/2, (sh - h)/2) to ((w + sw)/2 - 1, ...).
    for (int w = 2; w <= 700; w += 34) {
        // The loop visits even widths, so h equals w here and the halves in the expected frame are
        // exact, also when 320 - w is negative.
        const int h = w / 2 * 2;
        EXPECT_EQ(PreviewFrame(320, 200, w, h),
                  (FrameRect{(320 - w) / 2, (200 - h) / 2, (w + 320) / 2 - 1, (h + 200) / 2 - 1}));
    }
}

class PreviewTest : public testing::Test {
  protected:
    // Declared before preview_, which keeps a reference to it: the display is built first and
    // destroyed last.
    VgaDisplay display_{PreviewPlace::Nowhere};
    Preview preview_{display_};
};

TEST_F(PreviewTest, SetUpLoadsTheGreyRampAndDrawsTheFrame) {
    preview_.SetUp(100, 50);
    const VgaScreen& screen = display_.screen();
    EXPECT_EQ(screen.videoMode(), VIDEO_MODE_VGA_256);
    // Entries 0 and 3 share grey 0, and 4 is the first with grey 1; 173 gives 43 and 255 gives 63,
    // the top of the scale.
    for (int i : {0, 3, 4, 173, 255}) {
        EXPECT_EQ(screen.Palette(i).red, i / 4) << i;
        EXPECT_EQ(screen.Palette(i).green, i / 4) << i;
        EXPECT_EQ(screen.Palette(i).blue, i / 4) << i;
    }
    // The frame of 100 x 50 runs from (110, 75) to (209, 124): two opposite corners first, then a
    // point on the top edge and one on the left edge.
    EXPECT_EQ(screen.PixelAt(110, 75), 255);
    EXPECT_EQ(screen.PixelAt(209, 124), 255);
    EXPECT_EQ(screen.PixelAt(150, 75), 255);
    EXPECT_EQ(screen.PixelAt(110, 100), 255);
    EXPECT_EQ(screen.PixelAt(150, 100), 0) << "inside the frame";
    EXPECT_EQ(screen.PixelAt(109, 75), 0) << "outside the frame";
}

TEST_F(PreviewTest, PixelsLieAtTheScreenCentrePlusTheirOffsets) {
    preview_.SetUp(640, 480);
    // Column i, line j of a 640 x 480 picture: x = i - 320, y = 240 - j, shown at
    // (160 + x, 100 - y); only the central 320 x 200 pixels land on the screen.
    preview_.Plot(160, 140, VECTOR{100, 100, 100});
    // x = 159 and y = -99 give (319, 199), the last screen pixel. Column 480 is one too far to the
    // right, and (0, 0) would lie at (-160, -140).
    preview_.Plot(479, 339, VECTOR{255, 0, 0});
    preview_.Plot(480, 339, VECTOR{255, 0, 0});
    preview_.Plot(0, 0, VECTOR{255, 0, 0});
    const VgaScreen& screen = display_.screen();
    EXPECT_EQ(screen.PixelAt(0, 0), 173);
    EXPECT_EQ(screen.PixelAt(319, 199), 255);
    // Counting over the whole screen also catches an off-screen pixel that wrapped round to
    // another line.
    int drawn = 0;
    for (int y = 0; y < VgaScreen::HEIGHT; ++y) {
        for (int x = 0; x < VgaScreen::WIDTH; ++x) {
            drawn += screen.PixelAt(x, y) != 0;
        }
    }
    EXPECT_EQ(drawn, 2) << "the frame lies off the screen, and so do the other pixels";
}

TEST_F(PreviewTest, EndReturnsToTextModeWith43Rows) {
    // SetUp enters the graphics mode first, so the text mode found afterwards is the work of End.
    preview_.SetUp(10, 10);
    preview_.End();
    EXPECT_EQ(display_.screen().videoMode(), VIDEO_MODE_TEXT);
    EXPECT_EQ(display_.screen().textRows(), 43);
}

}  // namespace
