#include "packaging/icon_image.h"

#include <gtest/gtest.h>

#include <array>

#include "testing/temp_dir.h"
#include "win/resources/resource_data.h"

namespace {

using Pixel = std::array<int, 4>;

Pixel At(const RgbaImage& image, int x, int y) {
    const std::uint8_t* p = &image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

// A picture from its pixels, rows from the top.
RgbaImage Picture(int width, int height, const std::vector<Pixel>& pixels) {
    RgbaImage image{width, height, {}};
    for (const Pixel& p : pixels) {
        for (int c : p) image.rgba.push_back(static_cast<std::uint8_t>(c));
    }
    return image;
}

constexpr Pixel CLEAR{0, 0, 0, 0};
constexpr Pixel RED{255, 0, 0, 255};
constexpr Pixel BLUE{0, 0, 255, 255};
constexpr Pixel WHITE{255, 255, 255, 255};

TEST(IconImageTest, TheResourceImageIsItsLegendsColoursWithClearPixels) {
    const RgbaImage icon = ImageOfResource(ICON_LUMO);
    ASSERT_EQ(icon.width, 32);
    ASSERT_EQ(icon.height, 32);
    EXPECT_EQ(At(icon, 0, 0), CLEAR);                         // ' ' is IMAGE_TRANSPARENT
    EXPECT_EQ(At(icon, 12, 2), (Pixel{255, 110, 110, 255}));  // '4'
    EXPECT_EQ(At(icon, 0, 31), WHITE);                        // 'w' of the floor
    EXPECT_EQ(At(icon, 1, 31), (Pixel{0, 0, 0, 255}));        // '#'
}

// Whole-number factors: an enlargement repeats each pixel in a block, a reduction takes each
// block's mean; the same size gives the image back.
TEST(IconImageTest, WholeFactorsRepeatOrAverageBlocks) {
    const RgbaImage icon = ImageOfResource(ICON_LUMO);
    EXPECT_EQ(ScaledImage(icon, 32, 32).rgba, icon.rgba);
    const RgbaImage big = ScaledImage(icon, 256, 256);
    for (int y = 0; y < 256; ++y) {
        for (int x = 0; x < 256; ++x) ASSERT_EQ(At(big, x, y), At(icon, x / 8, y / 8)) << x << y;
    }
    const RgbaImage half = ScaledImage(Picture(2, 2, {RED, BLUE, WHITE, RED}), 1, 1);
    // (255 + 0 + 255 + 255) / 4 = 191.25, 255 / 4 = 63.75, (255 + 255) / 4 = 127.5
    EXPECT_EQ(At(half, 0, 0), (Pixel{191, 64, 128, 255}));
}

// Clear pixels add nothing to the colour, only to the alpha: red beside clear stays red, half
// covered, and clear alone stays clear black.
TEST(IconImageTest, ClearPixelsNeverTintTheirNeighbours) {
    const RgbaImage image = Picture(2, 2, {RED, CLEAR, CLEAR, CLEAR});
    EXPECT_EQ(At(ScaledImage(image, 1, 1), 0, 0), (Pixel{255, 0, 0, 64}));
    const RgbaImage tinted = Picture(2, 1, {RED, {0, 255, 0, 0}});
    EXPECT_EQ(At(ScaledImage(tinted, 1, 1), 0, 0), (Pixel{255, 0, 0, 128}));
    EXPECT_EQ(At(ScaledImage(Picture(1, 1, {CLEAR}), 3, 3), 2, 2), CLEAR);
}

// A factor of 1.5 (32 to 48): each new pixel takes a whole old pixel or parts of two, by the
// area covered. Three pixels red, blue, red become two: (red + half blue) / 1.5 each.
TEST(IconImageTest, FractionalFactorsWeighByTheAreaCovered) {
    const RgbaImage row = Picture(3, 1, {RED, BLUE, RED});
    const RgbaImage two = ScaledImage(row, 2, 1);
    // red: 255 * 1 / 1.5 = 170; blue: 255 * 0.5 / 1.5 = 85
    EXPECT_EQ(At(two, 0, 0), (Pixel{170, 0, 85, 255}));
    EXPECT_EQ(At(two, 1, 0), (Pixel{170, 0, 85, 255}));
    const RgbaImage wide = ScaledImage(Picture(2, 1, {RED, BLUE}), 3, 1);
    EXPECT_EQ(At(wide, 0, 0), RED);
    EXPECT_EQ(At(wide, 1, 0), (Pixel{128, 0, 128, 255}));  // half of each, halves rounded up
    EXPECT_EQ(At(wide, 2, 0), BLUE);
    // The icon at 48: every pixel whose old area was one colour keeps it.
    const RgbaImage icon = ImageOfResource(ICON_LUMO);
    const RgbaImage mid = ScaledImage(icon, 48, 48);
    EXPECT_EQ(At(mid, 0, 0), CLEAR);
    EXPECT_EQ(At(mid, 0, 47), At(icon, 0, 31));
}

TEST(IconImageTest, PngFilesHoldTheImageExactly) {
    lumo_test::TempDir dir;
    const RgbaImage icon = ScaledImage(ImageOfResource(ICON_LUMO), 48, 48);
    const std::string path = dir.Path("lumo.png");
    ASSERT_TRUE(WriteRgbaPng(path, icon));
    const RgbaImage read = ReadRgbaPng(path);
    EXPECT_EQ(read.width, 48);
    EXPECT_EQ(read.height, 48);
    EXPECT_EQ(read.rgba, icon.rgba);
    EXPECT_FALSE(WriteRgbaPng(dir.Path("no/such/folder/lumo.png"), icon));
}

}  // namespace
