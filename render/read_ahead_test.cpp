#include "render/read_ahead.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "testing/file_bytes.h"
#include "testing/temp_dir.h"

namespace {

using lumo_test::Bytes;

// Files shorter than a piece, of one piece and longer than the whole ring come out byte for
// byte in images of any size, an image across the end of a piece included; a short image at
// the end is the end of the file, not an error, and the file's own position stays.
TEST(ReadAheadSourceTest, GivesEveryByteInOrderAcrossThePieces) {
    struct Case {
        std::size_t length;
        std::size_t image;
    };
    const Case cases[] = {
        {0, 74},
        {5, 118},
        {READ_AHEAD_PIECE, 232},
        {READ_AHEAD_PIECES * READ_AHEAD_PIECE + 7, 50},
        {3 * READ_AHEAD_PIECE, READ_AHEAD_PIECE + 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.length) + " bytes in images of " + std::to_string(c.image));
        Bytes bytes(c.length);
        for (std::size_t i = 0; i < c.length; ++i) {
            bytes[i] = static_cast<std::uint8_t>(i * 193 + i / 4099);
        }
        std::FILE* file = lumo_test::OpenBytes(bytes);
        ASSERT_NE(file, nullptr);
        ReadAheadSource source;
        ASSERT_TRUE(source.Start(fileno(file)));
        Bytes read;
        Bytes image(c.image);
        std::size_t got = 0;
        while ((got = source.Get(image.data(), image.size())) == image.size()) {
            read.insert(read.end(), image.begin(), image.end());
        }
        read.insert(read.end(), image.begin(), image.begin() + static_cast<std::ptrdiff_t>(got));
        EXPECT_EQ(read, bytes);
        EXPECT_FALSE(source.Failed());
        EXPECT_EQ(source.Get(image.data(), image.size()), 0u) << "after the end";
        EXPECT_EQ(lseek(fileno(file), 0, SEEK_CUR), 0);
        std::fclose(file);
    }
}

TEST(ReadAheadSourceTest, AFileThatCannotBeReadFails) {
    lumo_test::TempDir dir;
    const int folder = open(dir.Path("").c_str(), O_RDONLY | O_DIRECTORY);
    ASSERT_GE(folder, 0);
    {
        ReadAheadSource source;
        ASSERT_TRUE(source.Start(folder));
        std::uint8_t image[74];
        EXPECT_EQ(source.Get(image, sizeof image), 0u);
        EXPECT_TRUE(source.Failed());
    }
    close(folder);
}

}  // namespace
