/*
 * Checks WritePng and ReadPng against each other through real files: a picture must read back as
 * it was written and give the same bytes each time, and damaged, foreign or oversized files must
 * be refused. The fixture supplies the folder and the open, write and close steps, while Picture
 * builds predictable content that a test can build again to compare with. For the oversized case,
 * Chunk wraps the data of TextBomb and the test splices it into a valid PNG, as WritePng makes no
 * compressed text chunks.
 */
#include "core/picture/png_file.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <fstream>

#include "testing/file_bytes.h"
#include "testing/temp_dir.h"

namespace {

using lumo_test::ReadBytes;

class PngFileTest : public testing::Test {
  protected:
    std::string Path(const char* name) const { return dir_.Path(name); }

    bool Write(const std::string& path, const PngPicture& picture) {
        std::FILE* file = std::fopen(path.c_str(), "wb");
        if (file == nullptr) {
            return false;
        }
        const bool written = WritePng(file, picture);
        // WritePng leaves the file open, so fclose stands before the && and runs even when the
        // picture was not written.
        return std::fclose(file) == 0 && written;
    }

    lumo_test::TempDir dir_{"png_file_"};
};

PngPicture Picture(int w, int h) {
    PngPicture p;
    p.width = w;
    p.height = h;
    for (int i = 0; i < 3 * w * h; ++i) {
        // The bytes start 11, 48, 85 and wrap past 255 (the eighth is 270 - 256 = 14). As 37 is
        // odd, no value repeats within 256 bytes, so exchanged channels would show.
        p.rgb.push_back(static_cast<std::uint8_t>(i * 37 + 11));
    }
    // The scene name is split after its escapes because "b" and "e" are hex digits, which \xBC
    // would otherwise take in.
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
    // The cuts leave nothing, part of the 8-byte signature, the header with 7 bytes of the next
    // chunk (33 + 7 = 40), and a file without its 12-byte IEND chunk and the 8 bytes before it.
    for (const std::size_t keep :
         {std::size_t{0}, std::size_t{7}, std::size_t{40}, bytes.size() - 20}) {
        // The unnamed stream is closed at the end of this statement, so the bytes are on file
        // before ReadPng opens it.
        std::ofstream(Path("short.png"), std::ios::binary) << bytes.substr(0, keep);
        EXPECT_EQ(ReadPng(Path("short.png"), 40, 30, &back), PngReading::NotPng) << keep;
    }
    std::ofstream(Path("tga.png"), std::ios::binary) << std::string(18 + 3 * 40 * 30, '\0');
    EXPECT_EQ(ReadPng(Path("tga.png"), 40, 30, &back), PngReading::NotPng);
}

// /dev/full opens normally but fails each write for lack of space. Buffering can hide that until
// the flush, so WritePng has to flush before it reports.
TEST_F(PngFileTest, AFullDeviceIsReported) {
    std::FILE* full = std::fopen("/dev/full", "wb");
    ASSERT_NE(full, nullptr);
    EXPECT_FALSE(WritePng(full, Picture(64, 64)));
    std::fclose(full);
}

// A chunk of the kind and data, length and checksum around them, as a PNG holds it.
std::vector<std::uint8_t> Chunk(const char* type, const std::vector<std::uint8_t>& data) {
    std::vector<std::uint8_t> chunk;
    const auto put = [&](std::uint32_t v) {
        for (int shift = 24; shift >= 0; shift -= 8) chunk.push_back((v >> shift) & 0xFF);
    };
    put(static_cast<std::uint32_t>(data.size()));
    chunk.insert(chunk.end(), type, type + 4);
    chunk.insert(chunk.end(), data.begin(), data.end());
    // The checksum covers type and data but not the length, hence the start at byte 4; the first
    // result seeds the second call.
    const std::uint32_t crc = static_cast<std::uint32_t>(
        crc32(crc32(0, chunk.data() + 4, 4), data.data(), static_cast<uInt>(data.size())));
    put(crc);
    return chunk;
}

// A compressed text of `bytes` zeros: a few kilobytes in the file, inflated in memory.
std::vector<std::uint8_t> TextBomb(std::size_t bytes) {
    std::vector<std::uint8_t> data = {'B', 'o', 'm', 'b', 0, 0};  // keyword, zlib method
    z_stream z{};
    deflateInit(&z, Z_BEST_COMPRESSION);
    const std::vector<std::uint8_t> zeros(1 << 20, 0);
    std::vector<std::uint8_t> out(1 << 16);
    // The <= adds a closing round without input: for 16 MiB, 16 rounds feed 1 MiB each and the
    // 17th only finishes the stream. A size between whole MiB is rounded down.
    for (std::size_t fed = 0; fed <= bytes; fed += zeros.size()) {
        const bool last = fed + zeros.size() > bytes;
        z.next_in = const_cast<Bytef*>(zeros.data());
        z.avail_in = last ? 0 : static_cast<uInt>(zeros.size());
        // A full output buffer may mean more is pending, so deflate runs again until it leaves
        // room.
        do {
            z.next_out = out.data();
            z.avail_out = static_cast<uInt>(out.size());
            deflate(&z, last ? Z_FINISH : Z_NO_FLUSH);
            data.insert(data.end(), out.data(), z.next_out);
        } while (z.avail_out == 0);
    }
    deflateEnd(&z);
    return data;
}

// Text chunks far beyond what a record needs are not taken into memory: a PNG that holds one
// (a compressed text that inflates to 16 MiB, or a text chunk of 1 MiB) does not read, and the
// same picture without it does.
TEST_F(PngFileTest, TextChunksBeyondARecordAreRefusedBeforeTheyTakeMemory) {
    const std::string path = Path("p.png");
    ASSERT_TRUE(Write(path, Picture(4, 2)));
    const lumo_test::Bytes plain = ReadBytes(path);
    const std::size_t afterHeader = 8 + 25;  // signature, IHDR
    const std::vector<std::uint8_t> bomb = Chunk("zTXt", TextBomb(16 << 20));
    // Being under the 64 KiB chunk limit as stored, the bomb can only be refused for its inflated
    // size.
    ASSERT_LT(bomb.size(), 64u * 1024) << "the file is small";
    std::vector<std::uint8_t> longText = {'L', 'o', 'n', 'g', 0};
    longText.resize(1 << 20, 'x');
    for (const auto& chunk : {bomb, Chunk("tEXt", longText)}) {
        lumo_test::Bytes bytes = plain;
        bytes.insert(bytes.begin() + afterHeader, chunk.begin(), chunk.end());
        ASSERT_TRUE(lumo_test::WriteBytes(path, bytes));
        PngPicture read;
        EXPECT_EQ(ReadPng(path, 4, 2, &read), PngReading::NotPng);
    }
    ASSERT_TRUE(lumo_test::WriteBytes(path, plain));
    PngPicture read;
    EXPECT_EQ(ReadPng(path, 4, 2, &read), PngReading::Read);
    EXPECT_EQ(read.texts, Picture(4, 2).texts);
}

}  // namespace
