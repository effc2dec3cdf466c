/*
 * Checks the tail of a stopped TGA picture in both directions. TgaTail's bytes are compared with
 * fixed offsets written out as numbers, so a changed constant in the code does not change the
 * expectation with it. Its output then goes through ReadTgaTail, first untouched and then with one
 * detail altered at a time, to show which condition turns the answer to Foreign or None.
 */
#include "core/picture/tga_extension.h"

#include <gtest/gtest.h>

#include <string>

namespace {

PictureRecord Record() {
    return {.sceneName = "scene.sc",
            .sceneHash = 42,
            .width = 4,
            .height = 3,
            .aspect = 1.5,
            .samples = 3,
            .finishedLines = 1};
}

// Cuts the field at its first zero. Without a zero, find returns npos and the whole field comes
// back, so a missing terminator shows as a longer text.
std::string Field(const std::vector<std::uint8_t>& tail, std::size_t at, std::size_t size) {
    const std::string text(tail.begin() + static_cast<long>(at),
                           tail.begin() + static_cast<long>(at + size));
    return text.substr(0, text.find('\0'));
}

TEST(TgaExtensionTest, LayoutOfTheExtensionAreaAndFooter) {
    // Header plus 4 x 3 pixels of 3 bytes: 18 + 36 = 54, where the rows end.
    const std::uint32_t offset = 18 + 4 * 3 * 3;
    const std::vector<std::uint8_t> tail = TgaTail(Record(), offset);
    ASSERT_EQ(tail.size(), 495u + 26u);
    EXPECT_EQ(tail[0] | tail[1] << 8, 495) << "the extension area's size";
    // The software text gets no comment line, so the scene comes first. The lines start 81 bytes
    // apart, at 43, 124, 205 and 286.
    EXPECT_EQ(Field(tail, 43, 81), "Scene: scene.sc");
    EXPECT_EQ(Field(tail, 43 + 81, 81), "Options: -x4 -y3 -a1.5 -s3");
    EXPECT_EQ(Field(tail, 43 + 162, 81), "Scene hash: 000000000000002a");
    EXPECT_EQ(Field(tail, 43 + 243, 81), "Finished lines: 1 of 3");
    EXPECT_EQ(Field(tail, 426, 41), "Lumo") << "the software field";
    EXPECT_EQ(tail[467] | tail[468] << 8, 0);
    EXPECT_EQ(tail[469], ' ') << "no version: 0 and a space";
    EXPECT_EQ(tail[494], 0) << "no alpha";
    const std::uint8_t* footer = tail.data() + 495;
    EXPECT_EQ(footer[0] | footer[1] << 8 | footer[2] << 16 | footer[3] << 24,
              static_cast<int>(offset));
    EXPECT_EQ(footer[4] | footer[5] | footer[6] | footer[7], 0) << "no developer directory";
    // The explicit length 18 keeps the closing zero in the comparison; the plain literal would end
    // before it.
    EXPECT_EQ(std::string(footer + 8, footer + 26), std::string("TRUEVISION-XFILE.\0", 18));
}

TEST(TgaExtensionTest, LongSceneNamesAreCutToTheCommentLine) {
    PictureRecord r = Record();
    r.sceneName = std::string(200, 'n');
    const std::vector<std::uint8_t> tail = TgaTail(r, 54);
    // A line keeps 80 characters besides its zero; "Scene: " takes 7, which leaves 73 of the 200.
    EXPECT_EQ(Field(tail, 43, 81), "Scene: " + std::string(73, 'n'));
    PictureRecord back;
    ASSERT_EQ(ReadTgaTail(tail, 54 + tail.size(), 54, &back), TgaTailKind::Lumo);
    EXPECT_EQ(back.finishedLines, 1) << "the record after the name is whole";
}

TEST(TgaExtensionTest, ReadsItsOwnTailAndTellsOthersApart) {
    const std::uint64_t rowsEnd = 54;
    const std::vector<std::uint8_t> tail = TgaTail(Record(), rowsEnd);
    const std::uint64_t size = rowsEnd + tail.size();
    PictureRecord back;
    ASSERT_EQ(ReadTgaTail(tail, size, rowsEnd, &back), TgaTailKind::Lumo);
    EXPECT_EQ(back.sceneHash, 42u);
    EXPECT_EQ(back.samples, 3);
    EXPECT_EQ(back.aspect, 1.5);
    EXPECT_EQ(back.finishedLines, 1);

    // Pixel bytes where a footer would be.
    EXPECT_EQ(ReadTgaTail(std::vector<std::uint8_t>(tail.size(), 7), size, rowsEnd, &back),
              TgaTailKind::None);
    // Ten bytes cannot hold the 26-byte footer, so the answer comes before any byte is looked at.
    EXPECT_EQ(ReadTgaTail(std::vector<std::uint8_t>(10, 0), 28, 28, &back), TgaTailKind::None);

    std::vector<std::uint8_t> other = tail;
    other[426] = 'X';  // another program's software field
    EXPECT_EQ(ReadTgaTail(other, size, rowsEnd, &back), TgaTailKind::Foreign);
    // Size and offset both move by 3, so the length still fits (578 = 57 + 521) and only the
    // footer's stored 54 disagrees.
    EXPECT_EQ(ReadTgaTail(tail, size + 3, rowsEnd + 3, &back), TgaTailKind::Foreign)
        << "the footer points elsewhere than behind the rows";
    // Here the footer's offset agrees, but the length is 576 instead of 54 + 521 = 575.
    EXPECT_EQ(ReadTgaTail(tail, size + 1, rowsEnd, &back), TgaTailKind::Foreign)
        << "bytes between the rows and the tail";
    other = tail;
    // "Finished lines: " is 16 characters long, so this overwrites the count and the line becomes
    // "Finished lines: x of 3".
    other[43 + 243 + 16] = 'x';  // the finished lines do not read
    EXPECT_EQ(ReadTgaTail(other, size, rowsEnd, &back), TgaTailKind::Foreign);
}

}  // namespace
