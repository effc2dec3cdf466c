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

// A double field expected at a documented offset of an image.
struct DoubleAt {
    std::size_t offset;
    double value;
};

void ExpectDoubles(const Bytes& image, std::initializer_list<DoubleAt> fields) {
    for (const DoubleAt& f : fields)
        EXPECT_EQ(Double(image, f.offset), f.value) << "at " << f.offset;
}

// Arbitrary addresses: the image holds only whether a pointer is set.
template <class T>
T* Fake(std::uintptr_t address) {
    return reinterpret_cast<T*>(address);
}

TEST(RecordImage, SceneFieldsAtTheirOffsets) {
    SCENE scene{};
    scene.next = Fake<SCENE>(0x1000);
    scene.hmem = 0xBEEF;
    scene.cam_pos = {1.5, -2.5, -100};
    scene.cam_rot = {10, 20, 30};
    scene.aspect = 1.3;
    scene.lights = Fake<ED_OBJ>(0x2000);
    Bytes image(SCENE_IMAGE_SIZE);
    EncodeScene(scene, image.data());
    EXPECT_EQ(Long(image, 0), POINTER_SLOT);
    EXPECT_EQ(Long(image, 4), 0u);
    EXPECT_EQ(Word(image, 8), 0xBEEF);
    ExpectDoubles(image,
                  {{10, 1.5}, {18, -2.5}, {26, -100}, {34, 10}, {42, 20}, {50, 30}, {58, 1.3}});
    EXPECT_EQ(Long(image, 66), 0u);
    EXPECT_EQ(Long(image, 70), POINTER_SLOT);
}

TEST(RecordImage, ObjectFieldsAtTheirOffsets) {
    ED_OBJ object{};
    object.prev = Fake<ED_OBJ>(0x10);
    object.hmem = 0x0102;
    object.operands = Fake<ED_OBJ>(0x20);
    object.quadric = Fake<QUADRIC>(0x30);
    object.type = TYPE_QUADRIC | OP_AND_NOT;
    object.pos = {1, 2, 3};
    object.rot = {4, 5, 6};
    object.size = {7, 8, 9};
    object.tex = Fake<TEX>(0x40);
    object.t_near = 0.25;
    object.t_far = 1e300;
    object.flags = FLAG_MARKED;
    Bytes image(ED_OBJ_IMAGE_SIZE);
    EncodeObject(object, image.data());
    const std::uint32_t slots[][2] = {{0, 0}, {4, 1}, {10, 0}, {14, 1}, {18, 1}, {96, 1}};
    for (const auto& s : slots) EXPECT_EQ(Long(image, s[0]), s[1] ? POINTER_SLOT : 0) << s[0];
    EXPECT_EQ(Word(image, 8), 0x0102);
    EXPECT_EQ(Word(image, 22), 0x2003);
    ExpectDoubles(image, {{24, 1},
                          {32, 2},
                          {40, 3},
                          {48, 4},
                          {56, 5},
                          {64, 6},
                          {72, 7},
                          {80, 8},
                          {88, 9},
                          {100, 0.25},
                          {108, 1e300}});
    EXPECT_EQ(Word(image, 116), FLAG_MARKED);
}

TEST(RecordImage, QuadricFieldsAtTheirOffsets) {
    QUADRIC q{};
    q.hmem = 7;
    q.a = 1;
    q.b = 2;
    q.c = 3;
    q.d = 4;
    q.e = 5;
    q.f = 6;
    q.g = 7;
    q.h = 8;
    q.j = 9;
    q.k = -10;
    Bytes image(QUADRIC_IMAGE_SIZE);
    EncodeQuadric(q, image.data());
    EXPECT_EQ(Long(image, 0), 0u);
    EXPECT_EQ(Word(image, 8), 7);
    ExpectDoubles(image, {{10, 1},
                          {18, 2},
                          {26, 3},
                          {34, 4},
                          {42, 5},
                          {50, 6},
                          {58, 7},
                          {66, 8},
                          {74, 9},
                          {82, -10}});
}

TEST(RecordImage, TexFieldsAtTheirOffsets) {
    TEX tex{};
    tex.next = Fake<TEX>(0x10);
    tex.func = FUNC_NOISE | DIST_TURB;
    tex.cols = Fake<COL>(0x20);
    tex.pos = {1, 2, 3};
    tex.rot = {4, 5, 6};
    tex.size = {7, 8, 9};
    tex.ambient = 0.1;
    tex.diffuse = 0.2;
    tex.wideness = 0.3;
    tex.phong = 0.4;
    tex.ph_wide = 0.5;
    tex.reflection = 0.6;
    tex.refraction = 0.7;
    tex.dist_pos = {11, 12, 13};
    tex.dist_rot = {14, 15, 16};
    tex.dist_size = {17, 18, 19};
    tex.dist_factor = 20;
    tex.turb_depth = 21;
    Bytes image(TEX_IMAGE_SIZE);
    EncodeTex(tex, image.data());
    EXPECT_EQ(Long(image, 0), POINTER_SLOT);
    EXPECT_EQ(Word(image, 10), 0x2006);
    EXPECT_EQ(Long(image, 12), POINTER_SLOT);
    ExpectDoubles(image,
                  {{16, 1},    {24, 2},    {32, 3},   {40, 4},   {48, 5},    {56, 6},    {64, 7},
                   {72, 8},    {80, 9},    {88, 0.1}, {96, 0.2}, {104, 0.3}, {112, 0.4}, {120, 0.5},
                   {128, 0.6}, {136, 0.7}, {144, 11}, {152, 12}, {160, 13},  {168, 14},  {176, 15},
                   {184, 16},  {192, 17},  {200, 18}, {208, 19}, {216, 20},  {224, 21}});
}

TEST(RecordImage, ColFieldsAtTheirOffsets) {
    COL col{};
    col.prev = Fake<COL>(0x10);
    col.pos = 0.5;
    col.r = 255;
    col.g = 128;
    col.b = 1;
    col.a = 254;
    Bytes image(COL_IMAGE_SIZE);
    EncodeCol(col, image.data());
    EXPECT_EQ(Long(image, 0), 0u);
    EXPECT_EQ(Long(image, 4), POINTER_SLOT);
    ExpectDoubles(image, {{10, 0.5}, {18, 255}, {26, 128}, {34, 1}, {42, 254}});
}

TEST(RecordImage, DecodeTakesNoPointerAndNoHmem) {
    // An image full of 0xFF: every slot set, hmem 0xFFFF, every double a NaN pattern.
    Bytes image(ED_OBJ_IMAGE_SIZE, 0xFF);
    ED_OBJ object{};
    object.hmem = 42;
    ObjectSlots slots = DecodeObject(image.data(), &object);
    EXPECT_TRUE(slots.next && slots.linked && slots.operands && slots.quadric && slots.tex);
    EXPECT_EQ(object.hmem, 42);
    EXPECT_EQ(object.next, nullptr);
    EXPECT_EQ(object.prev, nullptr);
    scene_test::ExpectNoChildren(object);
    EXPECT_EQ(object.type, 0xFFFF);
    EXPECT_EQ(object.flags, 0xFFFF);
}

TEST(RecordImage, AnyNonZeroByteSetsASlot) {
    for (int byte = 0; byte < 4; ++byte) {
        Bytes image(COL_IMAGE_SIZE, 0);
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
    EXPECT_EQ(std::memcmp(&back.func, &tex.func, sizeof tex.func), 0);
    EXPECT_EQ(std::memcmp(&back.pos, &tex.pos, sizeof(TEX) - offsetof(TEX, pos)), 0);
    Bytes again(TEX_IMAGE_SIZE);
    EncodeTex(back, again.data());
    EXPECT_EQ(again, image);
}

}  // namespace
