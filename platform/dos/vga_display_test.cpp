/*
 * Runs the drawing calls through a VgaDisplay that has no view and checks that they still reach
 * the screen in memory.
 */
#include "platform/dos/vga_display.h"

#include <gtest/gtest.h>

namespace {

TEST(VgaDisplayTest, GraphicsOperationsReachTheScreenWithoutAView) {
    VgaDisplay display(PreviewPlace::Nowhere);
    display.SetVideoMode(VIDEO_MODE_VGA_256);
    EXPECT_FALSE(display.HasView());
    EXPECT_EQ(display.keyWindow(), nullptr);
    EXPECT_EQ(display.ScreenWidth(), 320);
    EXPECT_EQ(display.ScreenHeight(), 200);
    display.SetPaletteEntry(255, 63, 63, 63);
    // 300 is cut to 255, the white entry set above, so the outline and the single pixel both read
    // back as 255.
    display.SetColour(300);
    display.Rectangle(0, 0, 319, 199);
    display.SetPixel(160, 100);
    display.Refresh(VgaDisplay::When::Now);
    EXPECT_EQ(display.screen().PixelAt(0, 199), 255);
    EXPECT_EQ(display.screen().PixelAt(160, 100), 255);
    EXPECT_EQ(display.screen().PixelAt(1, 1), 0);

    display.SetVideoMode(VIDEO_MODE_TEXT);
    display.SetTextRows(43);
    EXPECT_EQ(display.screen().videoMode(), VIDEO_MODE_TEXT);
    EXPECT_EQ(display.screen().textRows(), 43);
}

}  // namespace
