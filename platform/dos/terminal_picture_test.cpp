/*
 * Checks how the 320 x 200 screen is scaled into terminal cells and which text is sent to draw it.
 * The first test gives terminal sizes to FitToTerminal alone; the fixture tests pass its layout
 * for 160 x 51 to a TerminalPicture and search the escape sequences that Update returns. A picture
 * remembers what it last sent, so a test must call Update once before it can see a change on its
 * own.
 */
#include "platform/dos/terminal_picture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The search resumes one byte after each hit, so overlapping matches count too: "aa" is found
// twice in "aaa".
int Count(const std::string& text, const std::string& part) {
    int n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++n;
    }
    return n;
}

TEST(FitToTerminalTest, LargestPictureThatFitsAboveTheLastRow) {
    struct Case {
        TerminalSize size;
        // rows counts character cells and pixelRows the picture's own pixels, two to a cell: 48
        // pixel rows fill 24 rows.
        int columns, pixelRows, rows, left, top;
    };
    // In the first case 320 / (200 / 48) gives 76.8, cut to 76 columns; half of the 4 spare
    // columns go to the left.
    const Case cases[] = {
        // 80 x 25: the 48 pixel rows above the last line limit the height (step 200/48).
        {{80, 25}, 76, 48, 24, 2, 0},
        // Room for the whole screen, one pixel per screen pixel, centred.
        {{330, 111}, 320, 200, 100, 5, 5},
        // Exactly half size.
        {{160, 51}, 160, 100, 50, 0, 0},
        // Wide and low.
        {{200, 11}, 32, 20, 10, 84, 0},
    };
    for (const Case& c : cases) {
        const TerminalLayout layout = FitToTerminal(c.size);
        SCOPED_TRACE(testing::Message() << c.size.columns << " x " << c.size.rows);
        EXPECT_EQ(layout.columns, c.columns);
        EXPECT_EQ(layout.pixelRows, c.pixelRows);
        EXPECT_EQ(layout.rows, c.rows);
        EXPECT_EQ(layout.left, c.left);
        EXPECT_EQ(layout.top, c.top);
        EXPECT_LT(layout.top + layout.rows, c.size.rows) << "the last row stays free";
    }
}

class TerminalPictureTest : public testing::Test {
  protected:
    void SetUp() override {
        screen_.SetVideoMode(VIDEO_MODE_VGA_256);
        for (int i = 0; i < VgaScreen::COLOURS; ++i) {
            // Dividing by 4 maps the 256 indices onto the 0..63 register scale, so index 255 is
            // full white.
            screen_.SetPaletteEntry(i, i / 4, i / 4, i / 4);
        }
    }
    VgaScreen screen_;
};

TEST_F(TerminalPictureTest, FirstUpdateDrawsEveryCellLaterOnlyChangedOnes) {
    TerminalPicture picture(FitToTerminal({160, 51}), ConsoleCharset::Utf8);
    const std::string first = picture.Update(screen_);
    EXPECT_EQ(Count(first, "\xE2\x96\x80"), 160 * 50);
    EXPECT_EQ(picture.Update(screen_), "") << "nothing changed";

    // A white 2 x 2 block at screen (10, 20) is the upper half of cell (5, 5).
    screen_.SetColour(255);
    for (int y = 20; y < 22; ++y) {
        for (int x = 10; x < 12; ++x) {
            screen_.SetPixel(x, y);
        }
    }
    const std::string change = picture.Update(screen_);
    EXPECT_EQ(Count(change, "\xE2\x96\x80"), 1);
    // Cursor positions count from 1, so cell (5, 5) is addressed as 6;6. The upper pixel is the
    // text colour and the lower one the background.
    EXPECT_NE(change.find("\x1b[6;6H"), std::string::npos) << change;
    EXPECT_NE(change.find("\x1b[38;2;255;255;255m"), std::string::npos);
    EXPECT_NE(change.find("\x1b[48;2;0;0;0m"), std::string::npos);
}

TEST_F(TerminalPictureTest, CellsShowTheMeanOfTheScreenPixelsTheyCover) {
    // Step 2: one cell column covers two screen columns; half of them grey level 40.
    TerminalPicture picture(FitToTerminal({160, 51}), ConsoleCharset::Utf8);
    picture.Update(screen_);
    screen_.SetColour(160);  // palette 40 -> shown 162
    screen_.SetPixel(0, 0);
    screen_.SetPixel(0, 1);
    const std::string change = picture.Update(screen_);
    // Two of the four covered pixels show 162 and two show 0, so the mean is 324 / 4 = 81.
    EXPECT_NE(change.find("\x1b[38;2;81;81;81m"), std::string::npos) << change;
}

TEST_F(TerminalPictureTest, WithoutUtf8CellsAreSpacesInTheMeanColour) {
    TerminalPicture picture(FitToTerminal({160, 51}), ConsoleCharset::Bytes);
    const std::string first = picture.Update(screen_);
    EXPECT_EQ(first.find("\xE2"), std::string::npos);
    EXPECT_EQ(Count(first, "\x1b[48;2;0;0;0m "), 160 * 50);
}

}  // namespace
