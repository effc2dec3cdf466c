/*
 * Tests the PNG functions through real files in a temporary folder. Picture supplies a patterned
 * image with three texts, Write stores it, and the tests read it back with ReadPng or compare the
 * raw bytes. Damaged files are made by cutting a good one short, and a write error is provoked
 * with a device that is always full.
 */
#include "core/picture/png_file.h"

#include <gtest/gtest.h>

#include <fstream>

#include "testing/file_bytes.h"
#include "testing/temp_dir.h"

namespace {

using lumo_test::ReadBytes;

class PngFileTest : public testing::Test {
  protected:
    std::string Path(const char* name) const { return dir_.Path(name); }

    // WritePng leaves the file open, so it is closed here whatever the result. The close stands
    // first in the condition because && would skip it after a failed write.
    bool Write(const std::string& path, const PngPicture& picture) {
        std::FILE* file = std::fopen(path.c_str(), "wb");
        if (file == nullptr) {
            return false;
        }
        const bool written = WritePng(file, picture);
        return std::fclose(file) == 0 && written;
    }

    lumo_test::TempDir dir_{"png_file_"};
};

PngPicture Picture(int w, int h) {
    PngPicture p;
    p.width = w;
    p.height = h;
    for (int i = 0; i < 3 * w * h; ++i) {
        // The values wrap at 256 (11, 48, 85 and so on, with 270 becoming 14) and repeat only
        // after 256 bytes, so swapped channels or shifted rows show up.
        p.rgb.push_back(static_cast<std::uint8_t>(i * 37 + 11));
    }
    // The scene text takes the iTXt path, the other two the tEXt path. Its literal is split after
    // \xBC because a hex escape takes in every hex digit that follows, and "be" would be read as
    // part of it.
    p.texts = {{"Software", "Lumo"},
               {"Scene",
                "Szene \xC3\xBC"
                "ber.sc"},
               {"Options", "-x5"}};
    return p;
}

TEST_F(PngFileTest, PixelsAndTextsReadBackAsWritten) {
    const PngPicture picture = Picture(5, 3);
    ASSERT_TRUE(Write(Path("p.png"), picture));
    PngPicture back;
    ASSERT_EQ(ReadPng(Path("p.png"), 5, 3, &back), PngReading::Read);
    EXPECT_EQ(back.width, 5);
    EXPECT_EQ(back.height, 3);
    EXPECT_EQ(back.rgb, picture.rgb);
    EXPECT_EQ(back.texts, picture.texts) << "a name that is not ASCII goes through as UTF-8";
}

TEST_F(PngFileTest, TheSamePictureGivesTheSameBytes) {
    ASSERT_TRUE(Write(Path("a.png"), Picture(16, 9)));
    ASSERT_TRUE(Write(Path("b.png"), Picture(16, 9)));
    const std::vector<std::uint8_t> a = ReadBytes(Path("a.png"));
    // Guards the iterator range in the next check, which needs eight bytes.
    ASSERT_GE(a.size(), 8u);
    EXPECT_EQ(std::string(a.begin(), a.begin() + 8), "\x89PNG\r\n\x1a\n");
    EXPECT_EQ(a, ReadBytes(Path("b.png")));
}

TEST_F(PngFileTest, AnotherSizeGivesSizeAndTextsButNoPixels) {
    ASSERT_TRUE(Write(Path("p.png"), Picture(5, 3)));
    PngPicture back;
    ASSERT_EQ(ReadPng(Path("p.png"), 6, 3, &back), PngReading::Read);
    EXPECT_EQ(back.width, 5);
    EXPECT_EQ(back.height, 3);
    EXPECT_TRUE(back.rgb.empty());
    EXPECT_EQ(back.texts.size(), 3u);
}

TEST_F(PngFileTest, MissingShortAndForeignFiles) {
    PngPicture back;
    EXPECT_EQ(ReadPng(Path("none.png"), 5, 3, &back), PngReading::CannotOpen);

    ASSERT_TRUE(Write(Path("p.png"), Picture(40, 30)));
    const std::vector<std::uint8_t> all = ReadBytes(Path("p.png"));
    const std::string bytes(all.begin(), all.end());
    // The cuts leave nothing, part of the 8-byte signature, part of the chunk behind signature and
    // IHDR (33 bytes), and a file without its 12-byte IEND and the last 8 bytes before it.
    for (const std::size_t keep :
         {std::size_t{0}, std::size_t{7}, std::size_t{40}, bytes.size() - 20}) {
        std::ofstream(Path("short.png"), std::ios::binary) << bytes.substr(0, keep);
        EXPECT_EQ(ReadPng(Path("short.png"), 40, 30, &back), PngReading::NotPng) << keep;
    }
    std::ofstream(Path("tga.png"), std::ios::binary) << std::string(18 + 3 * 40 * 30, '\0');
    EXPECT_EQ(ReadPng(Path("tga.png"), 40, 30, &back), PngReading::NotPng);
}

// Linux opens /dev/full for writing but refuses the bytes, so the error appears at the latest when
// WritePng flushes.
TEST_F(PngFileTest, AFullDeviceIsReported) {
    std::FILE* full = std::fopen("/dev/full", "wb");
    ASSERT_NE(full, nullptr);
    EXPECT_FALSE(WritePng(full, Picture(64, 64)));
    std::fclose(full);
}

}  // namespace
