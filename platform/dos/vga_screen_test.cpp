/*
 * Checks the modes, clipping, palette and change counter of VgaScreen. GraphicsScreen supplies a
 * cleared screen in mode 19; the clipping and outline tests draw on it in a non-zero colour. They
 * compare the whole set from Drawn, so a stray pixel fails as surely as a missing one.
 */
#include "platform/dos/vga_screen.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

namespace {

// A new VgaScreen is in text mode, where SetPixel does nothing, so a drawing test needs this
// switch first.
VgaScreen GraphicsScreen() {
    VgaScreen screen;
    screen.SetVideoMode(VIDEO_MODE_VGA_256);
    return screen;
}

// The set of pixels that are not colour 0.
std::set<std::pair<int, int>> Drawn(const VgaScreen& screen) {
    std::set<std::pair<int, int>> drawn;
    for (int y = 0; y < VgaScreen::HEIGHT; ++y) {
        for (int x = 0; x < VgaScreen::WIDTH; ++x) {
            if (screen.PixelAt(x, y) != 0) {
                drawn.insert({x, y});
            }
        }
    }
    return drawn;
}

TEST(VgaScreenTest, ModeNineteenIs320By200AndTextModeHasNoPixels) {
    VgaScreen screen;
    EXPECT_EQ(screen.ScreenWidth(), 0);
    screen.SetVideoMode(VIDEO_MODE_VGA_256);
    EXPECT_EQ(screen.videoMode(), VIDEO_MODE_VGA_256);
    EXPECT_EQ(screen.ScreenWidth(), 320);
    EXPECT_EQ(screen.ScreenHeight(), 200);

    screen.SetVideoMode(VIDEO_MODE_TEXT);
    screen.SetTextRows(43);
    EXPECT_EQ(screen.ScreenWidth(), 0);
    EXPECT_EQ(screen.textRows(), 43);
    // A non-zero colour gives the check below its meaning, since an untouched pixel reads 0 as
    // well.
    screen.SetColour(9);
    screen.SetPixel(1, 1);
    EXPECT_EQ(screen.PixelAt(1, 1), 0) << "text mode draws no pixels";
}

TEST(VgaScreenTest, DrawingColourIsCutToTheIndexRange) {
    // 256 and 441 tell clamping from wrapping: cast to a byte alone they would become 0 and 185.
    const std::pair<int, int> cases[] = {{0, 0},     {173, 173}, {255, 255},
                                         {256, 255}, {441, 255}, {-3, 0}};
    VgaScreen screen = GraphicsScreen();
    for (const auto& [index, drawn] : cases) {
        screen.SetColour(index);
        screen.SetPixel(5, 5);
        EXPECT_EQ(screen.PixelAt(5, 5), drawn) << "colour " << index;
    }
}

TEST(VgaScreenTest, PixelsOffTheScreenAreIgnored) {
    VgaScreen screen = GraphicsScreen();
    screen.SetColour(7);
    // (320, 0) is the subtle one: without a bounds check y * 320 + x would turn it into pixel (0,
    // 1).
    const std::pair<int, int> outside[] = {{-1, 0}, {0, -1}, {320, 0}, {0, 200}, {-500, 9000}};
    for (const auto& [x, y] : outside) {
        screen.SetPixel(x, y);
    }
    EXPECT_TRUE(Drawn(screen).empty());
    screen.SetPixel(319, 199);
    EXPECT_EQ(Drawn(screen), (std::set<std::pair<int, int>>{{319, 199}}));
}

TEST(VgaScreenTest, RectangleDrawsTheOutlineOnly) {
    VgaScreen screen = GraphicsScreen();
    screen.SetColour(255);
    screen.Rectangle(10, 20, 13, 22);
    // Ten of the 4 x 3 pixels: the corners belong to the outline, and (11, 21) and (12, 21) stay
    // empty.
    const std::set<std::pair<int, int>> outline = {{10, 20}, {11, 20}, {12, 20}, {13, 20},
                                                   {10, 21}, {13, 21}, {10, 22}, {11, 22},
                                                   {12, 22}, {13, 22}};
    EXPECT_EQ(Drawn(screen), outline);
}

TEST(VgaScreenTest, RectangleLargerThanTheScreenDrawsNothingVisible) {
    // The frame of a 640 x 480 picture centred on the screen.
    VgaScreen screen = GraphicsScreen();
    screen.SetColour(255);
    // All four edges miss the screen: -160 and 479 lie outside 0..319, -140 and 339 outside
    // 0..199.
    screen.Rectangle(-160, -140, 479, 339);
    EXPECT_TRUE(Drawn(screen).empty());

    // Partly visible: only the edges that cross the screen.
    screen.Rectangle(-5, 100, 5, 300);
    // The left edge at x = -5 and the bottom edge at y = 300 are off the screen, which leaves
    // parts of the top and right edges.
    std::set<std::pair<int, int>> expected;
    for (int x = 0; x <= 5; ++x) {
        expected.insert({x, 100});
    }
    for (int y = 100; y < 200; ++y) {
        expected.insert({5, y});
    }
    EXPECT_EQ(Drawn(screen), expected);
}

TEST(VgaScreenTest, PaletteRegistersHoldSixBitsAndShowOnTheFullScale) {
    VgaScreen screen = GraphicsScreen();
    screen.SetPaletteEntry(4, 63, 32, 0);
    screen.SetPaletteEntry(5, 99, -4, 63);
    screen.SetPaletteEntry(256, 1, 1, 1);  // no such entry
    EXPECT_EQ(screen.Palette(5).red, 63);
    EXPECT_EQ(screen.Palette(5).green, 0);
    EXPECT_EQ(screen.Palette(255).red, 0);

    screen.SetColour(4);
    screen.SetPixel(0, 0);
    // Level 32 shows as (32 * 255 + 31) / 63 = 8191 / 63, cut to 130.
    EXPECT_EQ(screen.ShownColour(0, 0), (Rgb{255, 130, 0}));
    EXPECT_EQ(screen.ShownColour(1, 0), (Rgb{0, 0, 0}));
}

TEST(VgaScreenTest, EveryVisibleChangeIsCounted) {
    VgaScreen screen = GraphicsScreen();
    const std::uint64_t before = screen.changes();
    // A pixel that is not drawn must not count, or a view would redraw for nothing.
    screen.SetPixel(400, 0);
    EXPECT_EQ(screen.changes(), before);
    screen.SetPixel(4, 0);
    EXPECT_GT(screen.changes(), before);
}

}  // namespace
