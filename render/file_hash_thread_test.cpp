#include "render/file_hash_thread.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>

#include "render/scene_hash.h"
#include "testing/file_bytes.h"
#include "testing/temp_dir.h"

namespace {

using lumo_test::Bytes;

// Files of lengths around the word size and around the thread's piece hash as their bytes in
// memory do, and the file's own position stays where it was.
TEST(FileHashThreadTest, GivesTheHashOfTheWholeFileAndLeavesItsPosition) {
    for (std::size_t length :
         {std::size_t{0}, std::size_t{9}, FILE_HASH_PIECE, FILE_HASH_PIECE + 13}) {
        SCOPED_TRACE(std::to_string(length) + " bytes");
        Bytes bytes(length);
        for (std::size_t i = 0; i < length; ++i) {
            bytes[i] = static_cast<std::uint8_t>(i * 157 + 11);
        }
        std::FILE* file = lumo_test::OpenBytes(bytes);
        ASSERT_NE(file, nullptr);
        ASSERT_EQ(lseek(fileno(file), 3, SEEK_SET), 3);
        FileHashThread hashing;
        ASSERT_TRUE(hashing.Start(fileno(file)));
        std::uint64_t hash = 0;
        ASSERT_TRUE(hashing.Finish(&hash));
        EXPECT_EQ(hash, HashBytes(bytes.data(), bytes.size()));
        EXPECT_EQ(lseek(fileno(file), 0, SEEK_CUR), 3);
        std::fclose(file);
    }
}

TEST(FileHashThreadTest, AFileThatCannotBeReadHasNoHash) {
    lumo_test::TempDir dir;
    const int folder = open(dir.Path("").c_str(), O_RDONLY | O_DIRECTORY);
    ASSERT_GE(folder, 0);
    FileHashThread hashing;
    ASSERT_TRUE(hashing.Start(folder));
    std::uint64_t hash = 0;
    EXPECT_FALSE(hashing.Finish(&hash));
    close(folder);
}

}  // namespace
