#include "render/scene_hash.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "testing/file_bytes.h"

namespace {

using lumo_test::Bytes;

std::uint64_t HashOf(const Bytes& bytes) {
    std::FILE* file = lumo_test::OpenBytes(bytes);
    std::uint64_t hash = 0;
    EXPECT_TRUE(HashFileBytes(file, &hash));
    std::fclose(file);
    return hash;
}

// Files of every length around the word size and around the read buffer's size (64 KiB) hash
// the same each time, the same as their bytes in memory, and apart from each other, and
// changing any one byte, also one that falls in a short last word or just past a buffer's end,
// changes the hash.
TEST(SceneHash, EveryLengthAndEveryChangedByteGivesAnotherHash) {
    std::set<std::uint64_t> seen;
    for (std::size_t length : {0, 1, 7, 8, 9, 15, 16, 17, 65535, 65536, 65537, 65543, 65545}) {
        Bytes bytes(length);
        for (std::size_t i = 0; i < length; ++i) {
            bytes[i] = static_cast<std::uint8_t>(i * 131 + 7);
        }
        const std::uint64_t hash = HashOf(bytes);
        EXPECT_EQ(HashOf(bytes), hash) << length;
        EXPECT_EQ(HashBytes(bytes.data(), bytes.size()), hash) << length << " bytes in memory";
        EXPECT_TRUE(seen.insert(hash).second) << length;
        for (std::size_t at : {std::size_t{0}, length / 2, length - 1, length - 8, length - 9}) {
            if (at >= length) continue;
            Bytes changed = bytes;
            changed[at] ^= 0x01;
            EXPECT_NE(HashOf(changed), hash) << length << " at " << at;
        }
    }
}

// Zero bytes count: a file and the same file with zeros appended differ.
TEST(SceneHash, TrailingZerosChangeTheHash) {
    const Bytes text{'a', 'b', 'c'};
    Bytes padded = text;
    padded.resize(8, 0);
    Bytes longer = text;
    longer.resize(16, 0);
    EXPECT_NE(HashOf(text), HashOf(padded));
    EXPECT_NE(HashOf(padded), HashOf(longer));
}

// Bytes added in pieces of any sizes hash as the same bytes at once.
TEST(SceneHash, PiecesOfAnySizeGiveTheHashOfTheWhole) {
    Bytes bytes(1000);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        bytes[i] = static_cast<std::uint8_t>(i * 31 + 3);
    }
    const std::uint64_t whole = HashBytes(bytes.data(), bytes.size());
    for (std::size_t piece : {1, 3, 7, 8, 9, 74, 999, 1000}) {
        SceneHash h;
        for (std::size_t at = 0; at < bytes.size(); at += piece) {
            h.Add(bytes.data() + at, std::min(piece, bytes.size() - at));
            EXPECT_EQ(h.Value(), HashBytes(bytes.data(), std::min(at + piece, bytes.size())));
        }
        EXPECT_EQ(h.Value(), whole) << piece;
    }
}

}  // namespace
