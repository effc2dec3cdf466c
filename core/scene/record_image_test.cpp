/*
 * Pins down the stored byte layout of the five record kinds and what decoding may change. One test
 * per kind encodes a record of mostly distinct values and checks the bytes at literal offsets,
 * without using the decoder: both directions share one field list, so a wrong order there would
 * cancel out in a round trip. The last three tests turn to decoding: what it leaves alone, when a
 * slot counts as set, and whether values survive both ways bit for bit.
 */
#include "core/scene/record_image.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "core/scene/scene_test_support.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using scene_test::Double;
using scene_test::Long;
using scene_test::Word;

// The double fields stored one after the other from offset on.
void ExpectDoublesFrom(const Bytes& image, std::size_t offset,
                       std::initializer_list<double> values) {
    for (double value : values) {
        // Exact equality is right here because doubles are stored by their bits, not rounded; a
        // NaN in values would never match.
        EXPECT_EQ(Double(image, offset), value) << "at " << offset;
        offset += 8;
    }
}

// Arbitrary addresses: the image holds only whether a pointer is set.
template <class T>
T* Fake(std::uintptr_t address) {
    return reinterpret_cast<T*>(address);
}

TEST(RecordImage, SceneFieldsAtTheirOffsets) {
    // One of each pair of links is set and the other null, so swapping next with prev or objects
    // with lights would show.
    const SCENE scene{.next = Fake<SCENE>(0x1000),
                      .prev = nullptr,
                      .hmem = 0xBEEF,
                      .cam_pos = {1.5, -2.5, -100},
                      .cam_rot = {10, 20, 30},
                      .aspect = 1.3,
                      .objects = nullptr,
                      .lights = Fake<ED_OBJ>(0x2000)};
    // The encoder receives only a pointer, so the buffer must already have the full image size.
    Bytes image(SCENE_IMAGE_SIZE);
    EncodeScene(scene, image.data());
    EXPECT_EQ(Long(image, 0), POINTER_SLOT);
    EXPECT_EQ(Long(image, 4), 0u);
    EXPECT_EQ(Word(image, 8), 0xBEEF);
    // Seven doubles from offset 10 take 56 bytes, which puts the objects slot at 66 and lights at
    // 70.
    ExpectDoublesFrom(image, 10, {1.5, -2.5, -100, 10, 20, 30, 1.3});
    EXPECT_EQ(Long(image, 66), 0u);
    EXPECT_EQ(Long(image, 70), POINTER_SLOT);
}

TEST(RecordImage, ObjectFieldsAtTheirOffsets) {
    const ED_OBJ object{.next = nullptr,
                        .prev = Fake<ED_OBJ>(0x10),
                        .hmem = 0x0102,
                        .linked = nullptr,
                        .operands = Fake<ED_OBJ>(0x20),
                        .quadric = Fake<QUADRIC>(0x30),
                        .type = TYPE_QUADRIC | OP_AND_NOT,
                        .pos = {1, 2, 3},
                        .rot = {4, 5, 6},
                        .size = {7, 8, 9},
                        .tex = Fake<TEX>(0x40),
                        .t_near = 0.25,
                        .t_far = 1e300,
                        .flags = FLAG_MARKED};
    Bytes image(ED_OBJ_IMAGE_SIZE);
    EncodeObject(object, image.data());
    // Pairs of offset and whether the slot is set: next, prev, linked, operands, quadric, then tex
    // at 96, behind the nine doubles that start at 24.
    const std::uint32_t slots[][2] = {{0, 0}, {4, 1}, {10, 0}, {14, 1}, {18, 1}, {96, 1}};
    for (const auto& s : slots) EXPECT_EQ(Long(image, s[0]), s[1] ? POINTER_SLOT : 0) << s[0];
    EXPECT_EQ(Word(image, 8), 0x0102);
    EXPECT_EQ(Word(image, 22), 0x2003);
    ExpectDoublesFrom(image, 24, {1, 2, 3, 4, 5, 6, 7, 8, 9});
    ExpectDoublesFrom(image, 100, {0.25, 1e300});
    EXPECT_EQ(Word(image, 116), FLAG_MARKED);
}

TEST(RecordImage, QuadricFieldsAtTheirOffsets) {
    // Every field in declared order: the prefix, then the coefficients a to k.
    const QUADRIC q{nullptr, nullptr, 7, 1, 2, 3, 4, 5, 6, 7, 8, 9, -10};
    Bytes image(QUADRIC_IMAGE_SIZE);
    EncodeQuadric(q, image.data());
    EXPECT_EQ(Long(image, 0), 0u);
    EXPECT_EQ(Word(image, 8), 7);
    ExpectDoublesFrom(image, 10, {1, 2, 3, 4, 5, 6, 7, 8, 9, -10});
}

TEST(RecordImage, TexFieldsAtTheirOffsets) {
    TEX tex = scene_test::DistinctTex(FUNC_NOISE | DIST_TURB, Fake<COL>(0x20));
    tex.next = Fake<TEX>(0x10);
    Bytes image(TEX_IMAGE_SIZE);
    EncodeTex(tex, image.data());
    EXPECT_EQ(Long(image, 0), POINTER_SLOT);
    // func takes two bytes right after the 10-byte prefix, so the cols slot starts at 12 and the
    // doubles at 16, with no alignment padding.
    EXPECT_EQ(Word(image, 10), 0x2006);
    EXPECT_EQ(Long(image, 12), POINTER_SLOT);
    ExpectDoublesFrom(image, 16, {1,   2,   3,  4,  5,  6,  7,  8,  9,  0.1, 0.2, 0.3, 0.4, 0.5,
                                  0.6, 0.7, 11, 12, 13, 14, 15, 16, 17, 18,  19,  20,  21});
}

TEST(RecordImage, ColFieldsAtTheirOffsets) {
    // next, prev and hmem, then pos, r, g, b and a.
    const COL col{nullptr, Fake<COL>(0x10), 0, 0.5, 255, 128, 1, 254};
    Bytes image(COL_IMAGE_SIZE);
    EncodeCol(col, image.data());
    EXPECT_EQ(Long(image, 0), 0u);
    EXPECT_EQ(Long(image, 4), POINTER_SLOT);
    ExpectDoublesFrom(image, 10, {0.5, 255, 128, 1, 254});
}

TEST(RecordImage, DecodeTakesNoPointerAndNoHmem) {
    // An image full of 0xFF: every slot set, hmem 0xFFFF, every double a NaN pattern.
    Bytes image(ED_OBJ_IMAGE_SIZE, 0xFF);
    ED_OBJ object{};
    // A value that is neither 0 nor 0xFFFF shows that hmem was skipped, not cleared or read from
    // the image.
    object.hmem = 42;
    ObjectSlots slots = DecodeObject(image.data(), &object);
    EXPECT_TRUE(slots.next && slots.linked && slots.operands && slots.quadric && slots.tex);
    EXPECT_EQ(object.hmem, 42);
    EXPECT_EQ(object.next, nullptr);
    EXPECT_EQ(object.prev, nullptr);
    scene_test::ExpectNoChildren(object);
    // The words around the skipped slots must still be read, which shows that skipping advances by
    // the right width. The doubles are left out because NaN compares unequal even to itself.
    EXPECT_EQ(object.type, 0xFFFF);
    EXPECT_EQ(object.flags, 0xFFFF);
}

TEST(RecordImage, AnyNonZeroByteSetsASlot) {
    for (int byte = 0; byte < 4; ++byte) {
        Bytes image(COL_IMAGE_SIZE, 0);
        // Bytes 0 to 3 form the next slot. 0x80 differs from POINTER_SLOT in each position, so the
        // reader must accept any non-zero value, not just the one the writer uses.
        image[byte] = 0x80;
        COL col{};
        EXPECT_TRUE(DecodeCol(image.data(), &col).next) << "byte " << byte;
    }
    Bytes zero(COL_IMAGE_SIZE, 0);
    COL col{};
    EXPECT_FALSE(DecodeCol(zero.data(), &col).next);
}

TEST(RecordImage, EncodeDecodeKeepsEveryField) {
    TEX tex{};
    SetTexDefaults(&tex);
    tex.func = FUNC_WAVES | DIST_NOISE;
    tex.rot = {-0.0, 1e-310, 3.25};  // negative zero and a subnormal survive bit for bit
    tex.refraction = 1.33;
    Bytes image(TEX_IMAGE_SIZE);
    EncodeTex(tex, image.data());
    TEX back{};
    DecodeTex(image.data(), &back);
    // Bytes are compared because == would take -0.0 for 0.0. func is checked apart from the range
    // starting at pos, which keeps the prefix out of the comparison.
    EXPECT_EQ(std::memcmp(&back.func, &tex.func, sizeof tex.func), 0);
    EXPECT_EQ(std::memcmp(&back.pos, &tex.pos, sizeof(TEX) - offsetof(TEX, pos)), 0);
    Bytes again(TEX_IMAGE_SIZE);
    EncodeTex(back, again.data());
    // Decoding leaves the pointers and hmem of back at zero, so the images match only while tex
    // has none of them set either.
    EXPECT_EQ(again, image);
}

}  // namespace
