#include "core/picture/tga_writer.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "testing/file_bytes.h"
#include "testing/temp_dir.h"

namespace {

using lumo_test::ReadBytes;

class TgaWriterTest : public testing::Test {
  protected:
    std::string Path(const char* name) const { return dir_.Path(name); }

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

TEST_F(TgaWriterTest, CreateTruncatesAnExistingFile) {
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

TEST_F(TgaWriterTest, EveryRowReachesTheFileAsItIsWritten) {
    TgaWriter writer;
    ASSERT_EQ(writer.Create(Path("p.tga"), 2, 3), TgaStatus::Ok);
    EXPECT_EQ(ReadBytes(Path("p.tga")).size(), 18u) << "the header, before any row";
    const std::uint8_t row[6] = {1, 2, 3, 4, 5, 6};
    ASSERT_EQ(writer.WriteRow(row, 2), TgaStatus::Ok);
    EXPECT_EQ(ReadBytes(Path("p.tga")).size(), 24u) << "the row, without a flush or close";
    ASSERT_EQ(writer.Close(), TgaStatus::Ok);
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
