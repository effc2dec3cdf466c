/*
 * Runs the format table against real files in a temporary folder. The tests check how a name picks
 * its row, that a stopped and continued picture ends with the same bytes as one written in one go,
 * and when a new picture takes the place of an old file. The last two loop over PictureFormats(),
 * so a format added to the table is tested without a change here.
 */
#include "core/picture/picture_format.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "testing/file_bytes.h"
#include "testing/temp_dir.h"

namespace {

using lumo_test::Bytes;
using lumo_test::ReadBytes;

TEST(PictureFormatTest, TheNamesEndingChoosesTheRowInAnyCaseAndAnyOtherNameIsATga) {
    struct Case {
        const char* name;
        const PictureFormat* format;
    };
    // The near misses matter most: "png" has no dot, "i.png " ends in a space, and "dir.tga/c.Png"
    // has the other ending in its folder.
    const Case cases[] = {
        {"a.png", &PNG_FORMAT},     {"b.PNG", &PNG_FORMAT}, {"dir.tga/c.Png", &PNG_FORMAT},
        {"d.tga", &TGA_FORMAT},     {"e.TGA", &TGA_FORMAT}, {"f.pngx", &TGA_FORMAT},
        {"g.png.tga", &TGA_FORMAT}, {"png", &TGA_FORMAT},   {".png.jpg", &TGA_FORMAT},
        {"", &TGA_FORMAT},          {"h.jpg", &TGA_FORMAT}, {"i.png ", &TGA_FORMAT},
    };
    for (const Case& c : cases) {
        // Addresses are compared, as the table points at the format objects themselves and
        // PictureFormatOf returns a reference to one of them.
        EXPECT_EQ(&PictureFormatOf(c.name), c.format) << '"' << c.name << '"';
    }
    ASSERT_EQ(PictureFormats().front(), &TGA_FORMAT);
    // Each row must be found by its own ending; this fails if an earlier row's ending also fits
    // the name.
    for (const PictureFormat* format : PictureFormats()) {
        EXPECT_EQ(&PictureFormatOf(std::string("p") + format->ending), format) << format->ending;
    }
}

// The rows of a w x 1 picture: row k has every byte k + 1.
std::vector<std::uint8_t> Row(int width, int k) {
    // Counting from 1 keeps row 0 apart from the black of an unfinished row. All three channels
    // are equal, so these rows show a wrong row order but not a wrong channel order.
    return std::vector<std::uint8_t>(3 * static_cast<std::size_t>(width),
                                     static_cast<std::uint8_t>(k + 1));
}

// Through each row alone: a picture stopped after two of its four rows is checked as one to
// continue after them, continued, and then checked as complete, with the same bytes as the
// picture written in one go.
TEST(PictureFormatTest, EveryFormatContinuesAPictureItStoppedToTheBytesOfAWholeOne) {
    lumo_test::TempDir dir("picture_format_");
    constexpr int W = 3;
    constexpr int H = 4;
    const PictureRecord record{"s.sc", 0x1234, W, H, 1.5, 1};
    for (const PictureFormat* format : PictureFormats()) {
        SCOPED_TRACE(format->ending);
        const std::string whole = dir.Path(std::string("whole") + format->ending);
        const std::string stopped = dir.Path(std::string("stopped") + format->ending);
        PictureStatus status = PictureStatus::Ok;
        auto file =
            CreatePictureFile(*format, whole, record, PictureReplacement::AsTraced, &status);
        ASSERT_NE(file, nullptr);
        for (int k = 0; k < H; ++k) ASSERT_EQ(file->WriteRow(Row(W, k).data()), PictureStatus::Ok);
        ASSERT_EQ(file->End(H), PictureStatus::Ok);
        EXPECT_EQ(CheckContinuation(whole, *format, record).verdict, ContinuationVerdict::Complete);

        // Nothing has been written under this name yet, so the check must find no file and say
        // Start.
        EXPECT_EQ(CheckContinuation(stopped, *format, record).verdict, ContinuationVerdict::Start);
        file = CreatePictureFile(*format, stopped, record, PictureReplacement::AsTraced, &status);
        ASSERT_NE(file, nullptr);
        for (int k = 0; k < 2; ++k) ASSERT_EQ(file->WriteRow(Row(W, k).data()), PictureStatus::Ok);
        ASSERT_EQ(file->End(2), PictureStatus::Ok);
        // The first writer is gone before the file is checked and opened again, as it would be in
        // a later run.
        file.reset();
        PictureRecord other = record;
        // Only the hash differs, so the refusal can come from nothing but the scene. The check
        // writes nothing, which lets the same file be continued below.
        other.sceneHash = 0x4321;
        EXPECT_EQ(CheckContinuation(stopped, *format, other).reason,
                  "it holds a picture of another scene");

        Continuation c = CheckContinuation(stopped, *format, record);
        ASSERT_EQ(c.verdict, ContinuationVerdict::Continue);
        EXPECT_EQ(c.finishedLines, 2);
        PictureRecord kept = record;
        // This has to agree with the rows in the file, because the continued picture counts its
        // next row from it: the first WriteRow below is row 2.
        kept.finishedLines = 2;
        // For a PNG the pixels read by the check carry the finished rows; a format that does not
        // keep its rows in memory gets an empty vector.
        file = format->continued(stopped, kept, std::move(c.pixels), &status);
        ASSERT_NE(file, nullptr);
        std::vector<std::uint8_t> shown(3 * W);
        // Row 1 was written before the stop, so it can only come from the pixels handed over or
        // from the file itself.
        ASSERT_TRUE(file->ReadRow(1, shown.data()));
        EXPECT_EQ(shown, Row(W, 1)) << "a finished row read back";
        for (int k = 2; k < H; ++k) ASSERT_EQ(file->WriteRow(Row(W, k).data()), PictureStatus::Ok);
        ASSERT_EQ(file->End(H), PictureStatus::Ok);
        file.reset();
        // Equal bytes also mean that nothing of the stopped state, such as its record of 2
        // finished rows, is left in the completed file.
        EXPECT_TRUE(ReadBytes(stopped) == ReadBytes(whole));
    }
}

// A picture saved whole takes the place of the file under its name only once complete: a
// picture that fails before leaves that file as it was. A traced one is there with its rows.
TEST(PictureFormatTest, ASavedPictureReplacesTheOldFileOnlyWhenComplete) {
    lumo_test::TempDir dir("picture_format_");
    const PictureRecord record{"s.sc", 0, 2, 2, 1.0, 1};
    // Three bytes are too short to be mistaken for either picture, so any early write under the
    // name shows up.
    const Bytes old = {'o', 'l', 'd'};
    for (const PictureFormat* format : PictureFormats()) {
        SCOPED_TRACE(format->ending);
        const std::string name = dir.Path(std::string("p") + format->ending);
        ASSERT_TRUE(lumo_test::WriteBytes(name, old));
        PictureStatus status = PictureStatus::Ok;
        auto file =
            CreatePictureFile(*format, name, record, PictureReplacement::WhenComplete, &status);
        ASSERT_NE(file, nullptr);
        ASSERT_EQ(file->WriteRow(Row(2, 0).data()), PictureStatus::Ok);
        EXPECT_EQ(ReadBytes(name), old) << "one row of two";
        file.reset();  // given up: the old file stays, and nothing new beside it
        EXPECT_EQ(ReadBytes(name), old);
        // The one name is the old file; a temporary file left behind would make it two.
        EXPECT_EQ(lumo_test::FolderNames(dir.path()).size(), 1u);

        file = CreatePictureFile(*format, name, record, PictureReplacement::WhenComplete, &status);
        ASSERT_NE(file, nullptr);
        ASSERT_EQ(file->WriteRow(Row(2, 0).data()), PictureStatus::Ok);
        ASSERT_EQ(file->WriteRow(Row(2, 1).data()), PictureStatus::Ok);
        EXPECT_EQ(ReadBytes(name), old) << "every row, not yet ended";
        ASSERT_EQ(file->End(2), PictureStatus::Ok);
        EXPECT_NE(ReadBytes(name), old);
        // The folder is emptied for the next format, whose count of names above must again be 1.
        std::filesystem::remove(name);
    }
    // AsTraced is tried with the TGA alone, as it is the format whose file grows under its name
    // while rows come.
    const std::string traced = dir.Path("traced.tga");
    ASSERT_TRUE(lumo_test::WriteBytes(traced, old));
    PictureStatus status = PictureStatus::Ok;
    auto file =
        CreatePictureFile(TGA_FORMAT, traced, record, PictureReplacement::AsTraced, &status);
    ASSERT_NE(file, nullptr);
    ASSERT_EQ(file->WriteRow(Row(2, 0).data()), PictureStatus::Ok);
    // The header takes 18 bytes and one row of 2 pixels takes 2 * 3 = 6. The size is read with the
    // picture still open, so the row must have reached the file without End, and the old 3 bytes
    // are already gone.
    EXPECT_EQ(ReadBytes(traced).size(), 18u + 6u) << "a traced TGA grows under its name";
}

}  // namespace
