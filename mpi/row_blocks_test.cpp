// Rank 0's account of the rows: blocks handed out back to back from the first unfinished row,
// the rows that come back written strictly in order whatever order their blocks return in,
// the window that holds back blocks while a lagging one keeps the rows above it waiting, and
// blocks refused that were not handed out as they come back.

#include "mpi/row_blocks.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr int W = 3;  // 9 bytes a row

// A traced block whose every byte is its row number, so a row read back tells where it came
// from.
TracedBlock Traced(RowBlock block) {
    TracedBlock traced{block, {}};
    for (int k = block.firstRow; k < block.firstRow + block.rows; ++k) {
        traced.bgr.insert(traced.bgr.end(), 3 * W, static_cast<std::uint8_t>(k));
    }
    return traced;
}

// Writes every row that can be, in order; the rows' numbers as their bytes give them.
std::vector<int> WriteReady(RowBlocks& rows) {
    std::vector<int> written;
    while (const std::uint8_t* row = rows.NextRow()) {
        for (int b = 1; b < 3 * W; ++b) {
            EXPECT_EQ(row[b], row[0]) << "a row is one block's row, whole";
        }
        written.push_back(row[0]);
        rows.RowWritten();
    }
    return written;
}

TEST(RowBlocksTest, BlocksAreHandedOutBackToBackFromTheFirstRowToTrace) {
    RowBlocks rows(4, 15, W, 100);
    std::vector<std::pair<int, int>> handed;
    for (int asked : {3, 1, 0, 5, 7}) {
        ASSERT_TRUE(rows.MayHandOut());
        const RowBlock block = rows.HandOut(asked);
        handed.emplace_back(block.firstRow, block.rows);
    }
    // A block of at least one row, and none beyond the picture's last row.
    EXPECT_EQ(handed, (std::vector<std::pair<int, int>>{{4, 3}, {7, 1}, {8, 1}, {9, 5}, {14, 1}}));
    EXPECT_TRUE(rows.AllHandedOut());
    EXPECT_FALSE(rows.MayHandOut());
    EXPECT_EQ(rows.written(), 4) << "the rows finished before count as written";
}

TEST(RowBlocksTest, RowsAreWrittenInOrderWhateverOrderTheirBlocksComeBackIn) {
    RowBlocks rows(0, 10, W, 100);
    const RowBlock a = rows.HandOut(3);  // 0..2
    const RowBlock b = rows.HandOut(4);  // 3..6
    const RowBlock c = rows.HandOut(3);  // 7..9
    ASSERT_TRUE(rows.Traced(Traced(c)));
    EXPECT_EQ(rows.NextRow(), nullptr) << "row 0 is not back";
    ASSERT_TRUE(rows.Traced(Traced(b)));
    EXPECT_TRUE(WriteReady(rows).empty());
    ASSERT_TRUE(rows.Traced(Traced(a)));
    EXPECT_EQ(WriteReady(rows), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_TRUE(rows.Complete());
}

TEST(RowBlocksTest, TheWindowHoldsBlocksBackWhileALaggingBlockKeepsRowsWaiting) {
    // Four rows may lie between the next row to write and the next to hand out.
    RowBlocks rows(0, 20, W, 4);
    const RowBlock lagging = rows.HandOut(2);  // 0..1, traced slowly
    const RowBlock fast = rows.HandOut(2);     // 2..3
    EXPECT_FALSE(rows.MayHandOut()) << "row 4 is four rows above row 0, not yet written";
    ASSERT_TRUE(rows.Traced(Traced(fast)));
    EXPECT_TRUE(WriteReady(rows).empty());
    EXPECT_FALSE(rows.MayHandOut()) << "rows traced are no rows written";
    ASSERT_TRUE(rows.Traced(Traced(lagging)));
    EXPECT_EQ(WriteReady(rows), (std::vector<int>{0, 1, 2, 3}));
    ASSERT_TRUE(rows.MayHandOut());
    EXPECT_EQ(rows.HandOut(10).firstRow, 4) << "a block begins inside the window, however long";
}

TEST(RowBlocksTest, AWindowOfOneRowStillHandsOutTheNextRowToWrite) {
    RowBlocks rows(0, 3, W, 0);
    for (int k = 0; k < 3; ++k) {
        ASSERT_TRUE(rows.MayHandOut());
        const RowBlock block = rows.HandOut(1);
        EXPECT_EQ(block.firstRow, k);
        EXPECT_FALSE(rows.MayHandOut());
        ASSERT_TRUE(rows.Traced(Traced(block)));
        EXPECT_EQ(WriteReady(rows), std::vector<int>{k});
    }
    EXPECT_TRUE(rows.Complete());
}

TEST(RowBlocksTest, BlocksThatWereNotHandedOutAsTheyComeBackAreRefused) {
    RowBlocks rows(0, 10, W, 100);
    const RowBlock block = rows.HandOut(4);  // 0..3
    TracedBlock shortOfBytes = Traced(block);
    shortOfBytes.bgr.pop_back();
    const struct {
        const char* what;
        TracedBlock traced;
    } refused[] = {
        {"a block never handed out", Traced(RowBlock{4, 2})},
        {"another first row", Traced(RowBlock{1, 3})},
        {"fewer rows", Traced(RowBlock{0, 3})},
        {"a byte short", shortOfBytes},
        {"rows of -1", TracedBlock{RowBlock{0, -1}, {}}},
    };
    for (const auto& r : refused) {
        EXPECT_FALSE(rows.Traced(r.traced)) << r.what;
    }
    EXPECT_EQ(rows.NextRow(), nullptr) << "nothing refused is kept";
    ASSERT_TRUE(rows.Traced(Traced(block)));
    EXPECT_FALSE(rows.Traced(Traced(block))) << "a block comes back once";
    EXPECT_EQ(WriteReady(rows), (std::vector<int>{0, 1, 2, 3}));
}

TEST(RowBlocksTest, BlocksAreARowAThreadAndShrinkNearTheEndToShareTheRowsLeft) {
    const struct {
        int threads, left, open, rows;
    } cases[] = {
        {4, 1000, 12, 4},  // far from the end: a row for each thread
        {4, 36, 12, 3},   {4, 24, 12, 2}, {4, 23, 12, 1}, {4, 1, 12, 1},
        {16, 100, 12, 8}, {1, 5, 40, 1},  {3, 7, 0, 3},  // no blocks open: as if one
    };
    for (const auto& c : cases) {
        EXPECT_EQ(BlockRows(c.threads, c.left, c.open), c.rows)
            << c.threads << " threads, " << c.left << " rows left, " << c.open << " open";
    }
    // Handed out so, the last blocks of a picture are single rows, back to back to its end.
    RowBlocks rows(0, 30, W, 100);
    std::vector<int> sizes;
    for (int first = 0; !rows.AllHandedOut();) {
        const RowBlock block = rows.HandOut(BlockRows(4, rows.left(), 4));
        EXPECT_EQ(block.firstRow, first);
        first += block.rows;
        sizes.push_back(block.rows);
    }
    EXPECT_EQ(sizes, (std::vector<int>{4, 4, 4, 4, 3, 2, 2, 1, 1, 1, 1, 1, 1, 1}));
}

TEST(RowBlocksTest, TheWindowIsWhatItsBytesHoldAndAtLeastOneRow) {
    EXPECT_EQ(WindowRows(1920), static_cast<int>(WINDOW_BYTES / (3 * 1920)));
    EXPECT_GE(WindowRows(32767), 1);
    EXPECT_EQ(WindowRows(static_cast<int>(WINDOW_BYTES)), 1);
}

}  // namespace
