#include "render/record_arena.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

bool AllBytesAre(const unsigned char* bytes, std::size_t size, unsigned char value) {
    for (std::size_t i = 0; i < size; ++i) {
        if (bytes[i] != value) return false;
    }
    return true;
}

// Pieces of the record sizes and of more than a block: each comes zero-filled and aligned, and
// none overlaps another (each keeps the bytes written into it while the others are written and
// while helpers fault pages in), over several blocks.
// With `end`, the preparation is ended halfway.
void CutAndCheck(RecordArena& arena, bool end) {
    struct Case {
        std::size_t size;
        int count;
    };
    const Case cases[] = {
        {1, 3}, {64, 40000}, {168, 30000}, {248, 20000}, {RECORD_BLOCK_LEAST + 1, 2}, {24, 5},
    };
    struct Piece {
        unsigned char* bytes;
        std::size_t size;
        unsigned char mark;
    };
    std::vector<Piece> pieces;
    for (const Case& c : cases) {
        if (end && &c == &cases[3]) {
            arena.EndPreparation();
        }
        for (int i = 0; i < c.count; ++i) {
            auto* bytes = static_cast<unsigned char*>(arena.Allocate(c.size));
            ASSERT_NE(bytes, nullptr);
            EXPECT_EQ(reinterpret_cast<std::uintptr_t>(bytes) % alignof(std::max_align_t), 0u);
            ASSERT_TRUE(AllBytesAre(bytes, c.size, 0)) << "a piece of " << c.size << " bytes";
            const auto mark = static_cast<unsigned char>(1 + pieces.size() % 255);
            std::memset(bytes, mark, c.size);
            pieces.push_back(Piece{bytes, c.size, mark});
        }
    }
    for (const Piece& piece : pieces) {
        ASSERT_TRUE(AllBytesAre(piece.bytes, piece.size, piece.mark))
            << "a piece of " << piece.size << " bytes";
    }
}

TEST(RecordArenaTest, PiecesAreZeroFilledAlignedAndApart) {
    struct Preparation {
        std::size_t bytes;
        int helpers;
        bool end;  // the preparation ended halfway
    };
    // Unprepared; prepared for less than is cut; for more, also ended halfway (its block then
    // given back beyond the pieces cut); with more helpers than pages.
    const Preparation preparations[] = {
        {0, 0, false}, {3 << 20, 2, false}, {96 << 20, 3, false}, {96 << 20, 3, true}, {1, 4, true},
    };
    for (const Preparation& p : preparations) {
        SCOPED_TRACE(std::to_string(p.bytes) + " bytes prepared, " + std::to_string(p.helpers) +
                     " helpers" + (p.end ? ", ended halfway" : ""));
        RecordArena arena;
        arena.Prepare(p.bytes, p.helpers);
        CutAndCheck(arena, p.end);
    }
}

}  // namespace
