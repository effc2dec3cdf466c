#include "core/file_io/file_replacement.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "testing/file_bytes.h"
#include "testing/file_limit.h"
#include "testing/temp_dir.h"

namespace {

using lumo_test::Bytes;
using lumo_test::FolderNames;
using lumo_test::ReadBytes;
using lumo_test::WriteBytes;
using Names = std::vector<std::string>;

Bytes Pattern(std::size_t size, std::uint8_t seed) {
    Bytes bytes(size);
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>(seed + 7 * i);
    return bytes;
}

// Hands the bytes over in pieces of growing size (1, 2, 3, ... bytes), as a writer of records
// does, passing over every failure: Commit alone must find it.
void WritePieces(std::FILE* file, const Bytes& bytes) {
    std::size_t at = 0;
    for (std::size_t piece = 1; at < bytes.size(); ++piece) {
        const std::size_t size = std::min(piece, bytes.size() - at);
        std::fwrite(bytes.data() + at, 1, size, file);
        at += size;
    }
}

ReplaceStatus Replace(const std::string& name, const Bytes& bytes) {
    FileReplacement out;
    const ReplaceStatus begun = out.Begin(name);
    if (begun != ReplaceStatus::Ok) return begun;
    WritePieces(out.file(), bytes);
    return out.Commit();
}

mode_t ModeOf(const std::string& path) {
    struct stat info {};
    return lstat(path.c_str(), &info) == 0 ? info.st_mode : 0;
}

class FileReplacementTest : public testing::Test {
  protected:
    std::string Path(const std::string& name) const { return dir_.Path(name); }
    Names Entries() const { return FolderNames(dir_.path()); }

    lumo_test::TempDir dir_{"file_replacement_"};
};

TEST_F(FileReplacementTest, TheOldFileStaysUntilTheNewOneIsComplete) {
    const Bytes old = Pattern(100, 1);
    const Bytes fresh = Pattern(5000, 2);
    ASSERT_TRUE(WriteBytes(Path("keep.sc"), old));
    FileReplacement out;
    ASSERT_EQ(out.Begin(Path("keep.sc")), ReplaceStatus::Ok);
    WritePieces(out.file(), fresh);
    std::fflush(out.file());
    EXPECT_EQ(ReadBytes(Path("keep.sc")), old);
    EXPECT_EQ(Entries().size(), 2u) << "the new file is beside the old one while it is written";
    ASSERT_EQ(out.Commit(), ReplaceStatus::Ok);
    EXPECT_EQ(out.bytes(), fresh.size());
    EXPECT_EQ(out.file(), nullptr);
    EXPECT_EQ(ReadBytes(Path("keep.sc")), fresh);
    EXPECT_EQ(Entries(), (Names{"keep.sc"}));

    // A new name, and an empty file.
    EXPECT_EQ(Replace(Path("new.sc"), {}), ReplaceStatus::Ok);
    EXPECT_EQ(ReadBytes(Path("new.sc")), Bytes{});
    EXPECT_EQ(Entries(), (Names{"keep.sc", "new.sc"}));
}

TEST_F(FileReplacementTest, AnAbandonedFileLeavesTheOldOneAndNothingElse) {
    const Bytes old = Pattern(10, 3);
    ASSERT_TRUE(WriteBytes(Path("keep.sc"), old));
    {
        FileReplacement out;
        ASSERT_EQ(out.Begin(Path("keep.sc")), ReplaceStatus::Ok);
        WritePieces(out.file(), Pattern(50, 4));
        // Beginning again abandons the first new file.
        ASSERT_EQ(out.Begin(Path("keep.sc")), ReplaceStatus::Ok);
        WritePieces(out.file(), Pattern(50, 5));
        EXPECT_EQ(Entries().size(), 2u);
    }
    EXPECT_EQ(ReadBytes(Path("keep.sc")), old);
    EXPECT_EQ(Entries(), (Names{"keep.sc"}));

    FileReplacement nothing;
    EXPECT_EQ(nothing.Commit(), ReplaceStatus::WriteFailed) << "nothing begun, nothing replaced";
}

// A disk that fills up after any number of bytes: every failure is found (at the latest by
// Commit, though the writer passed over it), the old file keeps every byte, a new name stays
// free, and no temporary file is left. The new file crosses the stream's buffer size.
TEST_F(FileReplacementTest, AFullDiskAtEveryByteLeavesTheOldFile) {
    const Bytes old = Pattern(700, 6);
    const Bytes fresh = Pattern(4200, 7);
    ASSERT_TRUE(WriteBytes(Path("keep.sc"), old));
    // 0 when both the old name and a new one failed as they should.
    const auto replaceBoth = [&] {
        const bool failed = Replace(Path("keep.sc"), fresh) == ReplaceStatus::WriteFailed;
        return failed && Replace(Path("new.sc"), fresh) == ReplaceStatus::WriteFailed ? 0 : 1;
    };
    for (long limit = 0; limit < static_cast<long>(fresh.size()); ++limit) {
        ASSERT_EQ(lumo_test::RunInChildWithFileLimit(limit, replaceBoth), 0)
            << "limited to " << limit << " bytes";
        ASSERT_EQ(ReadBytes(Path("keep.sc")), old) << limit;
        ASSERT_EQ(Entries(), (Names{"keep.sc"})) << limit;
    }
    // With room for every byte the replacement goes through.
    EXPECT_EQ(lumo_test::RunInChildWithFileLimit(
                  static_cast<long>(fresh.size()),
                  [&] { return static_cast<int>(Replace(Path("keep.sc"), fresh)); }),
              static_cast<int>(ReplaceStatus::Ok));
    EXPECT_EQ(ReadBytes(Path("keep.sc")), fresh);
}

// A file that grows while the work goes on: the old file stays until the first part is on the
// disk, then the new one takes its place and grows there; a disk too full for the first part
// leaves the old file as it was.
TEST_F(FileReplacementTest, AFilePutInPlaceEarlyGrowsUnderItsFinalName) {
    const Bytes old = Pattern(100, 20);
    const Bytes first = Pattern(30, 21);
    const Bytes rest = Pattern(50, 22);
    ASSERT_TRUE(WriteBytes(Path("grows.tga"), old));
    const auto putInPlace = [&] {
        FileReplacement out;
        if (out.Begin(Path("grows.tga")) != ReplaceStatus::Ok) return 10;
        WritePieces(out.file(), first);
        return static_cast<int>(out.PutInPlace());
    };
    for (long limit = 0; limit < static_cast<long>(first.size()); ++limit) {
        ASSERT_EQ(lumo_test::RunInChildWithFileLimit(limit, putInPlace),
                  static_cast<int>(ReplaceStatus::WriteFailed));
        ASSERT_EQ(ReadBytes(Path("grows.tga")), old) << limit;
        ASSERT_EQ(Entries(), (Names{"grows.tga"})) << limit;
    }

    FileReplacement out;
    ASSERT_EQ(out.Begin(Path("grows.tga")), ReplaceStatus::Ok);
    WritePieces(out.file(), first);
    ASSERT_EQ(out.PutInPlace(), ReplaceStatus::Ok);
    EXPECT_EQ(ReadBytes(Path("grows.tga")), first);
    EXPECT_EQ(Entries(), (Names{"grows.tga"}));
    WritePieces(out.file(), rest);
    ASSERT_EQ(out.Commit(), ReplaceStatus::Ok);
    Bytes whole = first;
    whole.insert(whole.end(), rest.begin(), rest.end());
    EXPECT_EQ(ReadBytes(Path("grows.tga")), whole);

    // Abandoned once in place, the file stays what it has become.
    ASSERT_EQ(out.Begin(Path("grows.tga")), ReplaceStatus::Ok);
    WritePieces(out.file(), first);
    ASSERT_EQ(out.PutInPlace(), ReplaceStatus::Ok);
    out.Abandon();
    EXPECT_EQ(ReadBytes(Path("grows.tga")), first);
    EXPECT_EQ(Entries(), (Names{"grows.tga"}));
}

TEST_F(FileReplacementTest, TheReplacedFileKeepsItsPermissionsOwnerAndGroup) {
    const mode_t mask = umask(022);
    const struct {
        const char* name;
        mode_t mode;
    } cases[] = {{"private.sc", 0600},
                 {"group.sc", 0640},
                 {"shared.sc", 0664},
                 {"odd.sc", 0604},
                 {"setgid.sc", 02750}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(WriteBytes(Path(c.name), Pattern(10, 8)));
        ASSERT_EQ(chmod(Path(c.name).c_str(), c.mode), 0);
        if (lumo_test::IsSuperuser()) {
            ASSERT_EQ(chown(Path(c.name).c_str(), lumo_test::ORDINARY_ID, lumo_test::ORDINARY_ID),
                      0);
            ASSERT_EQ(chmod(Path(c.name).c_str(), c.mode), 0);  // chown cleared the set-gid bit
        }
        struct stat before {};
        ASSERT_EQ(stat(Path(c.name).c_str(), &before), 0);
        ASSERT_EQ(Replace(Path(c.name), Pattern(20, 9)), ReplaceStatus::Ok);
        struct stat after {};
        ASSERT_EQ(stat(Path(c.name).c_str(), &after), 0);
        EXPECT_EQ(after.st_mode & 07777, c.mode);
        EXPECT_EQ(after.st_uid, before.st_uid);
        EXPECT_EQ(after.st_gid, before.st_gid);
        EXPECT_NE(after.st_ino, before.st_ino) << "a new file took the old one's place";
    }
    // A new name gets what the umask leaves of 0666, as a file made by fopen does.
    umask(027);
    ASSERT_EQ(Replace(Path("new.sc"), Pattern(20, 9)), ReplaceStatus::Ok);
    EXPECT_EQ(ModeOf(Path("new.sc")) & 07777, 0640u);
    umask(mask);
}

// A name that is a symbolic link has the file it leads to replaced; the link stays as it was.
TEST_F(FileReplacementTest, ALinkStaysALinkToTheReplacedFile) {
    namespace fs = std::filesystem;
    fs::create_directory(Path("links"));
    fs::create_directory(Path("files"));
    ASSERT_TRUE(WriteBytes(Path("files/real.sc"), Pattern(10, 10)));
    fs::create_symlink(Path("files/real.sc"), Path("links/absolute.sc"));
    fs::create_symlink("../files/real.sc", Path("links/relative.sc"));
    fs::create_symlink("relative.sc", Path("links/chain.sc"));
    fs::create_symlink("../files/later.sc", Path("links/dangling.sc"));
    const struct {
        const char* link;
        const char* file;
    } cases[] = {
        {"links/absolute.sc", "files/real.sc"},
        {"links/relative.sc", "files/real.sc"},
        {"links/chain.sc", "files/real.sc"},
        {"links/dangling.sc", "files/later.sc"},  // made where the link leads
    };
    std::uint8_t seed = 11;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.link);
        const std::string text = fs::read_symlink(Path(c.link)).string();
        const Bytes fresh = Pattern(30, seed++);
        ASSERT_EQ(Replace(Path(c.link), fresh), ReplaceStatus::Ok);
        EXPECT_TRUE(S_ISLNK(ModeOf(Path(c.link))));
        EXPECT_EQ(fs::read_symlink(Path(c.link)).string(), text);
        EXPECT_EQ(ReadBytes(Path(c.file)), fresh);
    }
    EXPECT_EQ(FolderNames(Path("links")),
              (Names{"absolute.sc", "chain.sc", "dangling.sc", "relative.sc"}));
    EXPECT_EQ(FolderNames(Path("files")), (Names{"later.sc", "real.sc"}));

    fs::create_symlink("loop_b", Path("loop_a"));
    fs::create_symlink("loop_a", Path("loop_b"));
    EXPECT_EQ(Replace(Path("loop_a"), Pattern(5, 1)), ReplaceStatus::CannotCreate);
}

// A pipe or a device is written as it is: there is no file to lose, and replacing it by a
// file would be wrong (and, for a device, harmful).
TEST_F(FileReplacementTest, APipeOrADeviceIsWrittenInPlace) {
    ASSERT_EQ(mkfifo(Path("pipe").c_str(), 0600), 0);
    Bytes received;
    std::thread reader([&] { received = ReadBytes(Path("pipe")); });
    const Bytes fresh = Pattern(3000, 12);
    EXPECT_EQ(Replace(Path("pipe"), fresh), ReplaceStatus::Ok);
    reader.join();
    EXPECT_EQ(received, fresh);
    EXPECT_TRUE(S_ISFIFO(ModeOf(Path("pipe"))));
    EXPECT_EQ(Entries(), (Names{"pipe"}));

    if (S_ISCHR(ModeOf("/dev/full"))) {
        // The device refuses every byte: found, and the device is still a device.
        EXPECT_EQ(Replace("/dev/full", fresh), ReplaceStatus::WriteFailed);
        EXPECT_TRUE(S_ISCHR(ModeOf("/dev/full")));
    }
}

TEST_F(FileReplacementTest, NamesThatCannotBeWrittenAreRefusedAndNothingIsMade) {
    std::filesystem::create_directory(Path("folder.sc"));
    EXPECT_EQ(Replace(Path("folder.sc"), Pattern(5, 1)), ReplaceStatus::CannotCreate);
    EXPECT_EQ(Replace(Path("no/such/folder.sc"), Pattern(5, 1)), ReplaceStatus::CannotCreate);
    EXPECT_EQ(Replace("", Pattern(5, 1)), ReplaceStatus::CannotCreate);
    ASSERT_TRUE(lumo_test::MakeSocketFile(Path("socket.sc")));
    EXPECT_EQ(Replace(Path("socket.sc"), Pattern(5, 1)), ReplaceStatus::CannotCreate);
    EXPECT_EQ(Entries(), (Names{"folder.sc", "socket.sc"}));

    // A file that may not be written is refused, though its folder would take a new file.
    const Bytes old = Pattern(10, 13);
    ASSERT_TRUE(WriteBytes(Path("locked.sc"), old));
    ASSERT_EQ(chmod(Path("locked.sc").c_str(), 0444), 0);
    ASSERT_EQ(chmod(dir_.path().c_str(), 0777), 0);
    if (!lumo_test::OrdinaryUserMayOpen(dir_.path())) {
        GTEST_SKIP() << "an ordinary user cannot reach " << dir_.path();
    }
    {
        lumo_test::OrdinaryUserFiles ordinary;
        EXPECT_EQ(Replace(Path("locked.sc"), Pattern(5, 1)), ReplaceStatus::CannotCreate);
    }
    EXPECT_EQ(ReadBytes(Path("locked.sc")), old);
    EXPECT_EQ(Entries(), (Names{"folder.sc", "locked.sc", "socket.sc"}));
}

// Every refusal of a name says the system's reason, for the messages of the command-line tools;
// a Begin that made its file has none.
TEST_F(FileReplacementTest, ANameThatCannotBeMadeHasTheSystemsReason) {
    std::filesystem::create_directory(Path("folder.sc"));
    std::filesystem::create_symlink("loop_b", Path("loop_a"));
    std::filesystem::create_symlink("loop_a", Path("loop_b"));
    ASSERT_TRUE(lumo_test::MakeSocketFile(Path("socket.sc")));
    ASSERT_TRUE(WriteBytes(Path("locked.sc"), Pattern(10, 13)));
    ASSERT_EQ(chmod(Path("locked.sc").c_str(), 0444), 0);
    ASSERT_EQ(chmod(dir_.path().c_str(), 0777), 0);
    const struct {
        std::string name;
        int error;
        bool asOrdinaryUser;  // the superuser may write a locked file
    } cases[] = {
        {Path("folder.sc"), EISDIR, false},
        {Path("no/such/folder.sc"), ENOENT, false},
        {"", ENOENT, false},
        {Path("loop_a"), ELOOP, false},
        {Path("socket.sc"), ENXIO, false},
        {Path("locked.sc"), EACCES, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FileReplacement out;
        std::optional<lumo_test::OrdinaryUserFiles> ordinary;
        if (c.asOrdinaryUser) ordinary.emplace();
        EXPECT_EQ(out.Begin(c.name), ReplaceStatus::CannotCreate);
        EXPECT_EQ(out.error(), c.error) << std::strerror(out.error());
        EXPECT_EQ(out.Begin(Path("fine.sc")), ReplaceStatus::Ok);
        EXPECT_EQ(out.error(), 0);
        out.Abandon();
    }
}

// A folder that takes no new file: its file, though writable, cannot be replaced safely and is
// refused, left byte for byte as it was; a new name there cannot be made at all.
TEST_F(FileReplacementTest, AFolderThatTakesNoNewFileLeavesItsFileAlone) {
    const std::string folder = Path("readonly");
    std::filesystem::create_directory(folder);
    const Bytes old = Pattern(10, 14);
    ASSERT_TRUE(WriteBytes(folder + "/keep.sc", old));
    ASSERT_EQ(chmod((folder + "/keep.sc").c_str(), 0666), 0);
    ASSERT_EQ(chmod(folder.c_str(), 0555), 0);
    ASSERT_EQ(chmod(dir_.path().c_str(), 0755), 0);
    if (!lumo_test::OrdinaryUserMayOpen(folder)) {
        chmod(folder.c_str(), 0755);
        GTEST_SKIP() << "an ordinary user cannot reach " << folder;
    }
    {
        lumo_test::OrdinaryUserFiles ordinary;
        EXPECT_EQ(Replace(folder + "/keep.sc", Pattern(5, 1)), ReplaceStatus::FolderNotWritable);
        EXPECT_EQ(Replace(folder + "/new.sc", Pattern(5, 1)), ReplaceStatus::CannotCreate);
    }
    EXPECT_EQ(ReadBytes(folder + "/keep.sc"), old);
    EXPECT_EQ(FolderNames(folder), (Names{"keep.sc"}));
    chmod(folder.c_str(), 0755);
    EXPECT_NE(DescribeReplaceStatus(ReplaceStatus::FolderNotWritable, "keep.sc")
                  .find("'keep.sc': its folder does not allow a new file"),
              std::string::npos);
}

// The old name became a folder while the new file was written: the rename fails, and the new
// file goes away with nothing replaced.
TEST_F(FileReplacementTest, ARenameThatFailsLeavesNoNewFile) {
    ASSERT_TRUE(WriteBytes(Path("keep.sc"), Pattern(10, 15)));
    FileReplacement out;
    ASSERT_EQ(out.Begin(Path("keep.sc")), ReplaceStatus::Ok);
    WritePieces(out.file(), Pattern(40, 16));
    ASSERT_EQ(unlink(Path("keep.sc").c_str()), 0);
    std::filesystem::create_directory(Path("keep.sc"));
    ASSERT_TRUE(WriteBytes(Path("keep.sc/inside"), Pattern(3, 17)));
    EXPECT_EQ(out.Commit(), ReplaceStatus::NotReplaced);
    EXPECT_EQ(Entries(), (Names{"keep.sc"}));
    EXPECT_EQ(FolderNames(Path("keep.sc")), (Names{"inside"}));
}

// The longest name a folder holds still has a temporary name beside it.
TEST_F(FileReplacementTest, TheLongestNameIsReplaced) {
    const std::string name = std::string(252, 'n') + ".sc";
    ASSERT_TRUE(WriteBytes(Path(name), Pattern(10, 18)));
    const Bytes fresh = Pattern(20, 19);
    ASSERT_EQ(Replace(Path(name), fresh), ReplaceStatus::Ok);
    EXPECT_EQ(ReadBytes(Path(name)), fresh);
    EXPECT_EQ(Entries(), (Names{name}));
}

}  // namespace
