/*
 * Runs FileReplacement on real files in a temporary folder. The tests go through Begin, writing to
 * file() and Commit, or leave out Commit, and then look at what the final name holds, which
 * permissions it got and whether a temporary file stayed behind. Begin is also given names it must
 * refuse.
 */
#include "core/picture/file_replacement.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "testing/file_bytes.h"
#include "testing/temp_dir.h"

namespace {

class FileReplacementTest : public testing::Test {
  protected:
    std::string Path(const char* name) const { return dir_.Path(name); }

    static std::string Read(const std::string& path) {
        const lumo_test::Bytes bytes = lumo_test::ReadBytes(path);
        return std::string(bytes.begin(), bytes.end());
    }

    // The names in the folder.
    std::size_t Entries() const {
        // A temporary file left over is counted too, since Begin makes it beside its target.
        return static_cast<std::size_t>(
            std::distance(std::filesystem::directory_iterator(dir_.path()),
                          std::filesystem::directory_iterator()));
    }

    lumo_test::TempDir dir_{"file_replacement_"};
};

TEST_F(FileReplacementTest, TheOldFileStaysUntilTheNewOneIsComplete) {
    std::ofstream(Path("p.png")) << "old";
    FileReplacement replacement;
    ASSERT_TRUE(replacement.Begin(Path("p.png")));
    std::fputs("new", replacement.file());
    EXPECT_EQ(Read(Path("p.png")), "old");
    ASSERT_TRUE(replacement.Commit());
    EXPECT_EQ(Read(Path("p.png")), "new");
    EXPECT_EQ(Entries(), 1u) << "no temporary file is left";
}

TEST_F(FileReplacementTest, AnAbandonedFileLeavesTheOldOneAndNothingElse) {
    std::ofstream(Path("p.png")) << "old";
    {
        // Leaving the block without Commit runs the destructor, whose Abandon closes and removes
        // the temporary file.
        FileReplacement replacement;
        ASSERT_TRUE(replacement.Begin(Path("p.png")));
        std::fputs("new", replacement.file());
    }
    EXPECT_EQ(Read(Path("p.png")), "old");
    EXPECT_EQ(Entries(), 1u);
}

TEST_F(FileReplacementTest, NewFilesGetTheUsualPermissions) {
    // mkstemp alone would give 0600; Begin widens that to 0666 less the mask, and 0666 & ~022 is
    // 0644.
    const mode_t mask = umask(022);
    FileReplacement replacement;
    ASSERT_TRUE(replacement.Begin(Path("n.png")));
    ASSERT_TRUE(replacement.Commit());
    umask(mask);
    struct stat info {};
    ASSERT_EQ(stat(Path("n.png").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0644u);
}

TEST_F(FileReplacementTest, ALinkHasTheFileItLeadsToReplaced) {
    std::ofstream(Path("real.png")) << "old";
    std::filesystem::create_symlink(Path("real.png"), Path("link.png"));
    FileReplacement replacement;
    ASSERT_TRUE(replacement.Begin(Path("link.png")));
    std::fputs("new", replacement.file());
    ASSERT_TRUE(replacement.Commit());
    // A rename onto the link's own name would have put a regular file in place of the link.
    EXPECT_TRUE(std::filesystem::is_symlink(Path("link.png")));
    EXPECT_EQ(Read(Path("real.png")), "new");
}

TEST_F(FileReplacementTest, NamesThatCannotBeWritten) {
    std::filesystem::create_directory(Path("folder.png"));
    FileReplacement replacement;
    EXPECT_FALSE(replacement.Begin(Path("folder.png")));
    // stat reports ENOENT here, just as for a free name, so it is mkstemp that fails.
    EXPECT_FALSE(replacement.Begin(Path("no/such/folder/p.png")));
    if (geteuid() != 0) {  // the superuser may write anything
        std::ofstream(Path("locked.png")) << "old";
        std::filesystem::permissions(Path("locked.png"), std::filesystem::perms::owner_read);
        EXPECT_FALSE(replacement.Begin(Path("locked.png")));
    }
    EXPECT_FALSE(replacement.Commit()) << "nothing begun, nothing put in place";
}

}  // namespace
