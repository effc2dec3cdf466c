// The scene's pieces packed for the network: what is unpacked is the piece's bytes exactly,
// for pieces of one byte up to a full piece, repetitive or not; and a packed piece cut short,
// with a byte changed, with bytes after it or of no piece at all is refused with a reason.

#include "mpi/scene_pieces.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace {

// size bytes: records of 400 bytes of mostly zeros and repeated values, as a scene file of
// spheres holds, with a few random bytes in each (repetitive false: random bytes only).
std::vector<char> PieceBytes(std::size_t size, bool repetitive) {
    std::mt19937 random(static_cast<unsigned>(size));
    std::vector<char> bytes(size);
    for (std::size_t i = 0; i < size; ++i) {
        const bool fixed = repetitive && i % 400 >= 24;
        bytes[i] =
            fixed ? static_cast<char>(i % 400 % 64 == 0 ? 0x3f : 0) : static_cast<char>(random());
    }
    return bytes;
}

std::vector<char> Packed(const std::vector<char>& bytes) {
    PiecePacker packer;
    EXPECT_TRUE(packer.ok());
    std::vector<char> packed(PACKED_PIECE);
    const std::size_t n = packer.Pack(bytes.data(), bytes.size(), packed.data());
    EXPECT_GT(n, 0u);
    packed.resize(n);
    return packed;
}

TEST(ScenePiecesTest, AnUnpackedPieceIsThePiecesBytes) {
    struct Case {
        std::size_t size;
        bool repetitive;
    };
    for (const Case c : {Case{1, false}, Case{400, true}, Case{100003, true},
                         Case{SCENE_PIECE, true}, Case{SCENE_PIECE, false}}) {
        SCOPED_TRACE(std::to_string(c.size) + (c.repetitive ? " repetitive" : " random"));
        const std::vector<char> bytes = PieceBytes(c.size, c.repetitive);
        const std::vector<char> packed = Packed(bytes);
        if (c.size == SCENE_PIECE && c.repetitive) {
            EXPECT_LT(packed.size(), bytes.size() / 4) << "records of default fields pack small";
        }
        PieceUnpacker unpacker;
        std::vector<char> room(SCENE_PIECE, 'x');
        std::string fault = "not cleared";
        const std::size_t n = unpacker.Unpack(packed.data(), packed.size(), room.data(), &fault);
        EXPECT_EQ(fault, "");
        ASSERT_EQ(n, bytes.size());
        EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), room.begin()));
    }
}

TEST(ScenePiecesTest, ADamagedOrShortPieceIsRefusedWithTheReason) {
    const std::vector<char> whole = Packed(PieceBytes(300000, true));
    struct Case {
        const char* what;
        std::vector<char> packed;
        const char* reason;  // a part of the fault said
    };
    std::vector<char> changed = whole;
    changed[changed.size() / 2] ^= 0x10;
    std::vector<char> longer = whole;
    longer.push_back(0);
    const std::vector<Case> cases = {
        {"cut short", std::vector<char>(whole.begin(), whole.end() - 1), "short"},
        {"cut to half", std::vector<char>(whole.begin(), whole.begin() + whole.size() / 2),
         "short"},
        {"a byte changed", changed, "damaged ("},
        {"a byte after it", longer, "bytes after its end"},
        {"no bytes", {}, "no piece's head"},
        {"text", {'s', 'c', 'e', 'n', 'e', '\n'}, "no piece's head"},
    };
    PieceUnpacker unpacker;
    std::vector<char> room(SCENE_PIECE);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string fault;
        EXPECT_EQ(unpacker.Unpack(c.packed.data(), c.packed.size(), room.data(), &fault), 0u);
        EXPECT_NE(fault.find("a piece of the scene came damaged"), std::string::npos) << fault;
        EXPECT_NE(fault.find(c.reason), std::string::npos) << fault;
    }
    // The unpacker is still good for a whole piece after the damaged ones.
    std::string fault;
    EXPECT_EQ(unpacker.Unpack(whole.data(), whole.size(), room.data(), &fault), 300000u);
    EXPECT_EQ(fault, "");
}

}  // namespace
