#include "core/picture/tga_writer.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "testing/file_bytes.h"
#include "testing/file_limit.h"
#include "testing/temp_dir.h"

namespace {

using lumo_test::Bytes;
using lumo_test::ReadBytes;
using Names = std::vector<std::string>;

class TgaWriterTest : public testing::Test {
  protected:
    std::string Path(const char* name) const { return dir_.Path(name); }
    Names Entries() const { return lumo_test::FolderNames(dir_.path()); }

    lumo_test::TempDir dir_{"tga_writer_"};
};

TEST_F(TgaWriterTest, TwoByOnePictureIs24Bytes) {
    TgaWriter writer;
    ASSERT_EQ(writer.Create(Path("p.tga"), 2, 1), TgaStatus::Ok);
    const std::uint8_t row[6] = {1, 2, 3, 4, 5, 6};
    ASSERT_EQ(writer.WriteRow(row, 2), TgaStatus::Ok);
    ASSERT_EQ(writer.Close(), TgaStatus::Ok);
    EXPECT_FALSE(writer.IsOpen());

    const std::vector<std::uint8_t> bytes = ReadBytes(Path("p.tga"));
    ASSERT_EQ(bytes.size(), 24u);
    const std::vector<std::uint8_t> sizeFields(bytes.begin() + 12, bytes.begin() + 18);
    EXPECT_EQ(sizeFields, (std::vector<std::uint8_t>{2, 0, 1, 0, 24, 0}));
    const std::vector<std::uint8_t> pixels(bytes.begin() + 18, bytes.end());
    EXPECT_EQ(pixels, (std::vector<std::uint8_t>{1, 2, 3, 4, 5, 6}));
}

TEST_F(TgaWriterTest, CreateReplacesAnExistingFile) {
    {
        std::ofstream old(Path("old.tga"), std::ios::binary);
        old << std::string(1000, 'x');
    }
    TgaWriter writer;
    ASSERT_EQ(writer.Create(Path("old.tga"), 1, 1), TgaStatus::Ok);
    ASSERT_EQ(writer.Close(), TgaStatus::Ok);
    EXPECT_EQ(ReadBytes(Path("old.tga")).size(), 18u);
}

TEST_F(TgaWriterTest, MissingFolderCannotBeCreated) {
    TgaWriter writer;
    EXPECT_EQ(writer.Create(Path("no/such/folder/p.tga"), 2, 2), TgaStatus::CannotCreate);
    EXPECT_FALSE(writer.IsOpen());
}

TEST_F(TgaWriterTest, FullDeviceFailsAtTheHeaderAndStaysFailed) {
    TgaWriter writer;
    ASSERT_EQ(writer.Create("/dev/full", 2, 2), TgaStatus::WriteFailed);
    const std::uint8_t row[6] = {};
    EXPECT_EQ(writer.WriteRow(row, 2), TgaStatus::WriteFailed);
    EXPECT_EQ(writer.Close(), TgaStatus::WriteFailed);
}

// Every row reaches the file as it is written, without a flush or a close. Until its first row
// the picture waits beside its name, which keeps the file it had.
TEST_F(TgaWriterTest, EveryRowReachesTheFileAsItIsWritten) {
    const Bytes old = {'o', 'l', 'd'};
    ASSERT_TRUE(lumo_test::WriteBytes(Path("p.tga"), old));
    TgaWriter writer;
    ASSERT_EQ(writer.Create(Path("p.tga"), 2, 3), TgaStatus::Ok);
    EXPECT_EQ(ReadBytes(Path("p.tga")), old) << "the old file, until the first row";
    EXPECT_EQ(Entries().size(), 2u) << "the header beside it";
    const std::uint8_t row[6] = {1, 2, 3, 4, 5, 6};
    ASSERT_EQ(writer.WriteRow(row, 2), TgaStatus::Ok);
    EXPECT_EQ(ReadBytes(Path("p.tga")).size(), 24u) << "the row, without a flush or close";
    EXPECT_EQ(Entries(), (Names{"p.tga"}));
    ASSERT_EQ(writer.WriteRow(row, 2), TgaStatus::Ok);
    EXPECT_EQ(ReadBytes(Path("p.tga")).size(), 30u);
    ASSERT_EQ(writer.Close(), TgaStatus::Ok);
}

// A disk that fills up at any byte of the header or the first row: the failure is reported and
// the old file keeps every byte, with nothing beside it. Once the first row is in place the
// picture is the file, and a row that fails later leaves the rows before it.
TEST_F(TgaWriterTest, APictureFailingBeforeItsFirstRowLeavesTheOldFile) {
    const Bytes old = {'o', 'l', 'd'};
    ASSERT_TRUE(lumo_test::WriteBytes(Path("p.tga"), old));
    const std::uint8_t row[6] = {1, 2, 3, 4, 5, 6};
    const auto twoRows = [&] {
        TgaWriter writer;
        if (writer.Create(Path("p.tga"), 2, 2) != TgaStatus::Ok) return 1;
        if (writer.WriteRow(row, 2) != TgaStatus::Ok) return 2;
        if (writer.WriteRow(row, 2) != TgaStatus::Ok) return 3;
        return writer.Close() == TgaStatus::Ok ? 0 : 4;
    };
    for (long limit = 0; limit < 24; ++limit) {
        ASSERT_EQ(lumo_test::RunInChildWithFileLimit(limit, twoRows), limit < 18 ? 1 : 2);
        ASSERT_EQ(ReadBytes(Path("p.tga")), old) << limit;
        ASSERT_EQ(Entries(), (Names{"p.tga"})) << limit;
    }
    ASSERT_EQ(lumo_test::RunInChildWithFileLimit(24, twoRows), 3);
    EXPECT_EQ(ReadBytes(Path("p.tga")).size(), 24u) << "the header and the first row";
    EXPECT_EQ(Entries(), (Names{"p.tga"}));

    // Closed with no row at all, the picture (a stopped one, say) takes the name then.
    const auto noRow = [&] {
        TgaWriter writer;
        if (writer.Create(Path("p.tga"), 2, 2) != TgaStatus::Ok) return 1;
        return writer.Close() == TgaStatus::Ok ? 0 : 4;
    };
    ASSERT_TRUE(lumo_test::WriteBytes(Path("p.tga"), old));
    EXPECT_EQ(lumo_test::RunInChildWithFileLimit(17, noRow), 1);
    EXPECT_EQ(ReadBytes(Path("p.tga")), old);
    EXPECT_EQ(lumo_test::RunInChild(noRow), 0);
    EXPECT_EQ(ReadBytes(Path("p.tga")).size(), 18u);
    EXPECT_EQ(Entries(), (Names{"p.tga"}));
}

// Bytes that cannot all be written far behind the rows (a stopped picture's tail on a full
// disk) are taken off again: the file keeps the length of its rows, and never gets that of a
// complete picture. A picture not yet in place is removed instead, leaving the old file.
TEST_F(TgaWriterTest, BytesThatFailBehindTheRowsAreTakenOffAgain) {
    const std::uint8_t row[3] = {9, 9, 9};
    const std::vector<std::uint8_t> tail(40, 't');
    const auto stopped = [&](int rows) {
        TgaWriter writer;
        if (writer.Create(Path("p.tga"), 1, 100) != TgaStatus::Ok) return 1;
        for (int k = 0; k < rows; ++k) {
            if (writer.WriteRow(row, 1) != TgaStatus::Ok) return 2;
        }
        const bool tailFailed = writer.WriteAt(18 + 100 * 3, tail) == TgaStatus::WriteFailed;
        return tailFailed && writer.Close() == TgaStatus::WriteFailed ? 0 : 3;
    };
    const Bytes old = {'o', 'l', 'd'};
    ASSERT_TRUE(lumo_test::WriteBytes(Path("p.tga"), old));
    EXPECT_EQ(lumo_test::RunInChildWithFileLimit(18 + 100 * 3 + 20, [&] { return stopped(0); }), 0);
    EXPECT_EQ(ReadBytes(Path("p.tga")), old);
    EXPECT_EQ(lumo_test::RunInChildWithFileLimit(18 + 100 * 3 + 20, [&] { return stopped(2); }), 0);
    EXPECT_EQ(ReadBytes(Path("p.tga")).size(), 18u + 2 * 3) << "the header and the rows";
    EXPECT_EQ(Entries(), (Names{"p.tga"}));
}

TEST_F(TgaWriterTest, ContinuingCutsBehindTheKeptRowsAndAddsTheNextOnes) {
    {
        std::ofstream old(Path("p.tga"), std::ios::binary);
        old << std::string(18, 'h') << "aaaaaa"
            << "bbbbbb"
            << "black!"
            << "a tail";
    }
    TgaWriter writer;
    ASSERT_EQ(writer.Continue(Path("p.tga"), 2, 2), TgaStatus::Ok);
    EXPECT_EQ(ReadBytes(Path("p.tga")).size(), 18u + 12u) << "cut at once";
    std::uint8_t kept[6] = {};
    ASSERT_TRUE(writer.ReadRow(1, 2, kept));
    EXPECT_EQ(std::string(kept, kept + 6), "bbbbbb");
    EXPECT_FALSE(writer.ReadRow(2, 2, kept)) << "no third row any more";
    const std::uint8_t row[6] = {'c', 'c', 'c', 'c', 'c', 'c'};
    ASSERT_EQ(writer.WriteRow(row, 2), TgaStatus::Ok);
    ASSERT_EQ(writer.Close(), TgaStatus::Ok);
    const std::vector<std::uint8_t> bytes = ReadBytes(Path("p.tga"));
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()),
              std::string(18, 'h') + "aaaaaa" + "bbbbbb" + "cccccc");

    EXPECT_EQ(writer.Continue(Path("none.tga"), 2, 0), TgaStatus::CannotCreate)
        << "only an existing picture is continued";
}

TEST_F(TgaWriterTest, BytesWrittenBeyondTheEndLeaveZerosBetween) {
    TgaWriter writer;
    ASSERT_EQ(writer.Create(Path("p.tga"), 1, 4), TgaStatus::Ok);
    const std::uint8_t row[3] = {9, 9, 9};
    ASSERT_EQ(writer.WriteRow(row, 1), TgaStatus::Ok);
    ASSERT_EQ(writer.WriteAt(18 + 4 * 3, {'e', 'n', 'd'}), TgaStatus::Ok);
    ASSERT_EQ(writer.Close(), TgaStatus::Ok);
    const std::vector<std::uint8_t> bytes = ReadBytes(Path("p.tga"));
    ASSERT_EQ(bytes.size(), 18u + 12u + 3u);
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin() + 18, bytes.end()),
              (std::vector<std::uint8_t>{9, 9, 9, 0, 0, 0, 0, 0, 0, 0, 0, 0, 'e', 'n', 'd'}));
}

// Runs in a child process: a file size limit makes the rows fail after the header went out.
// Exit status 0 when the failure was reported at a row or, at the latest, at the close.
int WriteBeyondFileLimit(const std::string& path) {
    signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{100, 100};
    setrlimit(RLIMIT_FSIZE, &limit);
    TgaWriter writer;
    if (writer.Create(path, 40, 2) != TgaStatus::Ok) {
        return 1;
    }
    const std::vector<std::uint8_t> row(120, 7);
    bool reported = writer.WriteRow(row.data(), 40) == TgaStatus::WriteFailed;
    reported = (writer.WriteRow(row.data(), 40) == TgaStatus::WriteFailed) || reported;
    reported = (writer.Close() == TgaStatus::WriteFailed) || reported;
    return reported ? 0 : 2;
}

TEST_F(TgaWriterTest, RowsBeyondAFileLimitAreNeverReportedAsSuccess) {
    EXPECT_EXIT(std::exit(WriteBeyondFileLimit(Path("limited.tga"))), testing::ExitedWithCode(0),
                "");
}

}  // namespace
