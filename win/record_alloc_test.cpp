#include "win/record_alloc.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "testing/workbench/message_boxes.h"
#include "testing/workbench/workbench_fixture.h"
#include "win/win_test_support.h"

namespace {

using RecordAllocTest = HarnessTest;

// The block a handle names, as the layer holds it.
struct BlockSpan {
    const unsigned char* base;
    DWORD size;
    bool Holds(const void* record, std::size_t bytes) const {
        const auto* at = static_cast<const unsigned char*>(record);
        return at >= base && at + bytes <= base + size;
    }
};
BlockSpan SpanOf(HGLOBAL handle) {
    BlockSpan span = {static_cast<const unsigned char*>(GlobalLock(handle)), GlobalSize(handle)};
    GlobalUnlock(handle);
    return span;
}

bool AllZero(const void* record, std::size_t bytes, std::size_t from) {
    const auto* at = static_cast<const unsigned char*>(record);
    for (std::size_t i = from; i < bytes; ++i)
        if (at[i] != 0) return false;
    return true;
}

TEST_F(RecordAllocTest, RecordsOfASizeShareABlockThatHmemNamesAndThatGoesWithTheLast) {
    WorkbenchAllocator alloc;
    auto* a = static_cast<COL*>(alloc.Allocate(sizeof(COL)));
    auto* b = static_cast<COL*>(alloc.Allocate(sizeof(COL)));
    auto* layer = static_cast<TEX*>(alloc.Allocate(sizeof(TEX)));
    ASSERT_TRUE(a && b && layer);
    EXPECT_EQ(alloc.Records(), 3u);
    EXPECT_EQ(alloc.Blocks(), 2u);  // one for the stops, one for the layer
    EXPECT_EQ(a->hmem, b->hmem);
    EXPECT_NE(a->hmem, layer->hmem);
    for (const RECORD* r : {reinterpret_cast<RECORD*>(a), reinterpret_cast<RECORD*>(b)})
        EXPECT_TRUE(SpanOf(a->hmem).Holds(r, sizeof(COL)));
    EXPECT_TRUE(SpanOf(layer->hmem).Holds(layer, sizeof(TEX)));
    EXPECT_TRUE(AllZero(layer, sizeof(TEX), offsetof(TEX, func)));

    // A released place serves again, zero-filled as a new record.
    const HGLOBAL stops = a->hmem;
    std::memset(&a->pos, 0xAB, sizeof(COL) - offsetof(COL, pos));
    alloc.Release(reinterpret_cast<RECORD*>(a));
    auto* again = static_cast<COL*>(alloc.Allocate(sizeof(COL)));
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->hmem, stops);
    EXPECT_TRUE(AllZero(again, sizeof(COL), offsetof(COL, pos)));

    // The block of the stops is freed with its last record, not before.
    alloc.Release(reinterpret_cast<RECORD*>(again));
    EXPECT_GT(GlobalSize(stops), 0u);
    alloc.Release(reinterpret_cast<RECORD*>(b));
    EXPECT_EQ(GlobalSize(stops), 0u);
    alloc.Release(reinterpret_cast<RECORD*>(layer));
    EXPECT_EQ(alloc.Records(), 0u);
    EXPECT_EQ(alloc.Blocks(), 0u);
}

// The layer holds at most 16,383 global blocks; a scene of 100,000 objects has 300,000 records.
TEST_F(RecordAllocTest, HoldsFarMoreRecordsThanTheLayerHasBlocks) {
    WorkbenchAllocator alloc;
    const long long before = harness::GlobalMemoryInUse();
    std::vector<RECORD*> records;
    const std::size_t sizes[] = {sizeof(ED_OBJ), sizeof(TEX), sizeof(COL)};
    for (int i = 0; i < 300000; ++i) {
        auto* r = static_cast<RECORD*>(alloc.Allocate(sizes[i % 3]));
        ASSERT_NE(r, nullptr) << "record " << i;
        records.push_back(r);
    }
    EXPECT_EQ(alloc.Records(), 300000u);
    EXPECT_LT(alloc.Blocks(), 1000u);
    // Windows still get their state blocks.
    const HGLOBAL state = GlobalAlloc(GMEM_DDESHARE | GMEM_ZEROINIT, 64);
    EXPECT_NE(state, 0);
    GlobalFree(state);

    // Released in an order of their own (every seventh, then the rest), every block goes.
    for (std::size_t i = 0; i < records.size(); i += 7) alloc.Release(records[i]);
    for (std::size_t i = 0; i < records.size(); ++i)
        if (i % 7 != 0) alloc.Release(records[i]);
    EXPECT_EQ(alloc.Records(), 0u);
    EXPECT_EQ(alloc.Blocks(), 0u);
    EXPECT_EQ(harness::GlobalMemoryInUse(), before);
}

TEST_F(RecordAllocTest, RecordsItDoesNotHoldAreLeftAlone) {
    WorkbenchAllocator alloc;
    auto* mine = static_cast<COL*>(alloc.Allocate(sizeof(COL)));
    ASSERT_NE(mine, nullptr);
    alloc.Release(nullptr);
    COL outside = {};
    alloc.Release(reinterpret_cast<RECORD*>(&outside));  // hmem 0
    outside.hmem = mine->hmem;                           // a block of ours, but not in it
    alloc.Release(reinterpret_cast<RECORD*>(&outside));
    COL* inside = reinterpret_cast<COL*>(reinterpret_cast<unsigned char*>(mine) + 8);
    alloc.Release(reinterpret_cast<RECORD*>(inside));  // not at a record's start
    EXPECT_EQ(alloc.Records(), 1u);
    alloc.Release(reinterpret_cast<RECORD*>(mine));
    EXPECT_EQ(alloc.Blocks(), 0u);
}

// Memory that really runs short: smaller blocks are asked for until not even one record fits;
// that record is refused with the allocator's message, and a released record makes room again.
TEST_F(RecordAllocTest, ShortMemoryIsFilledToTheLastRecordAndThenReported) {
    WorkbenchAllocator alloc;
    static_assert(sizeof(COL) % 8 == 0);  // no padding: a stop takes sizeof(COL) bytes
    constexpr long long CAP = 10000;
    harness::LimitGlobalMemory(CAP);
    std::vector<RECORD*> records;
    harness::AnswerMessageBox(IDOK);
    while (RECORD* r = static_cast<RECORD*>(alloc.Allocate(sizeof(COL)))) records.push_back(r);
    EXPECT_EQ(records.size(), std::size_t(CAP / sizeof(COL)));
    const harness::ShownDialog box = OnlyMessageBox();
    EXPECT_EQ(box.text, "Could not allocate " + std::to_string(sizeof(COL)) + " bytes !");
    ExpectErrorBox(box);

    alloc.Release(records.back());
    records.back() = static_cast<RECORD*>(alloc.Allocate(sizeof(COL)));
    EXPECT_NE(records.back(), nullptr);
    for (RECORD* r : records) alloc.Release(r);
    EXPECT_EQ(alloc.Blocks(), 0u);
}

}  // namespace
