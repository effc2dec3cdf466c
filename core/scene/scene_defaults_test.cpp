/*
 * Runs each default setter on a record prefilled with a fixed byte pattern, then compares the
 * fields with literal values. The same pattern, built afresh, serves to show that next, prev and
 * hmem were left alone. The records are locals, so no allocator takes part.
 */
#include "core/scene/scene_defaults.h"

#include <gtest/gtest.h>

#include <cstring>

#include "core/scene/scene_test_support.h"

namespace {

void ExpectVector(const VECTOR& v, double x, double y, double z) {
    EXPECT_EQ(v.x, x);
    EXPECT_EQ(v.y, y);
    EXPECT_EQ(v.z, z);
}

// Fills a record with a byte pattern, so every field a default forgets shows.
template <class T>
T Scribbled() {
    T record;
    // The pattern makes pointers non-null and numbers far from the defaults (a 16-bit field reads
    // 0x5A5A), so a skipped field cannot pass by chance as 0, 1 or null.
    std::memset(&record, 0x5A, sizeof record);
    return record;
}

template <class T>
void ExpectPrefixUntouched(const T& record) {
    // A second scribbled record has the same bytes, so equal prefixes mean the setter wrote
    // nothing there.
    T pattern = Scribbled<T>();
    EXPECT_EQ(record.next, pattern.next);
    EXPECT_EQ(record.prev, pattern.prev);
    EXPECT_EQ(record.hmem, pattern.hmem);
}

TEST(SceneDefaults, Scene) {
    SCENE scene = Scribbled<SCENE>();
    SetSceneDefaults(&scene);
    ExpectVector(scene.cam_pos, 0, 0, -100);
    ExpectVector(scene.cam_rot, 0, 0, 0);
    // Exact comparison is sound for 1.3 and the like: the setter stores the same literal without
    // any arithmetic.
    EXPECT_EQ(scene.aspect, 1.3);
    EXPECT_EQ(scene.objects, nullptr);
    EXPECT_EQ(scene.lights, nullptr);
    ExpectPrefixUntouched(scene);
}

TEST(SceneDefaults, Tex) {
    TEX tex = Scribbled<TEX>();
    SetTexDefaults(&tex);
    EXPECT_EQ(tex.func, 0);
    EXPECT_EQ(tex.cols, nullptr);
    ExpectVector(tex.pos, 0, 0, 0);
    ExpectVector(tex.rot, 0, 0, 0);
    ExpectVector(tex.size, 1, 1, 1);
    EXPECT_EQ(tex.ambient, 0.2);
    EXPECT_EQ(tex.diffuse, 0.8);
    EXPECT_EQ(tex.wideness, 0.5);
    EXPECT_EQ(tex.phong, 0.25);
    EXPECT_EQ(tex.ph_wide, 0.06);
    EXPECT_EQ(tex.reflection, 0.0);
    EXPECT_EQ(tex.refraction, 0.0);
    ExpectVector(tex.dist_pos, 0, 0, 0);
    ExpectVector(tex.dist_rot, 0, 0, 0);
    ExpectVector(tex.dist_size, 1, 1, 1);
    EXPECT_EQ(tex.dist_factor, 1.0);
    EXPECT_EQ(tex.turb_depth, 20.0);
    ExpectPrefixUntouched(tex);
}

TEST(SceneDefaults, QuadricIsTheUnitCylinderAroundX) {
    QUADRIC q = Scribbled<QUADRIC>();
    SetQuadricDefaults(&q);
    // Listed in field order, which has no i: a failure at coefficient 8 means j, and 9 means k.
    const double got[] = {q.a, q.b, q.c, q.d, q.e, q.f, q.g, q.h, q.j, q.k};
    const double want[] = {0, 1, 1, 0, 0, 0, 0, 0, 0, -1};
    for (int i = 0; i < 10; ++i) EXPECT_EQ(got[i], want[i]) << "coefficient " << i;
    ExpectPrefixUntouched(q);
}

TEST(SceneDefaults, ObjectSizeDependsOnTheTypeCode) {
    struct Case {
        std::uint16_t type;
        VECTOR size;
    };
    const Case cases[] = {
        {TYPE_SPHERE, {1, 1, 1}},         {TYPE_PLANE, {0, 1, 0}},
        {TYPE_PLANE | OP_AND, {0, 1, 0}},  // the flags do not hide the code
        {TYPE_QUADRIC, {1, 1, 1}},        {TYPE_TUBE | OP_AND_NOT, {1, 1, 1}},
        {TYPE_LIGHT, {1, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        ED_OBJ object = Scribbled<ED_OBJ>();
        SetObjectDefaults(&object, c.type);
        // The type must be kept with its operator bits, 0x1002 for the plane with OP_AND, even
        // though the size is chosen from the masked code 2.
        EXPECT_EQ(object.type, c.type);
        ExpectVector(object.size, c.size.x, c.size.y, c.size.z);
        ExpectVector(object.pos, 0, 0, 0);
        ExpectVector(object.rot, 0, 0, 0);
        scene_test::ExpectNoChildren(object);
        EXPECT_EQ(object.t_near, 0.0);
        EXPECT_EQ(object.t_far, 0.0);
        EXPECT_EQ(object.flags, 0);
        ExpectPrefixUntouched(object);
    }
}

TEST(SceneDefaults, ColIsOpaqueWhite) {
    COL col = Scribbled<COL>();
    // The position is the one field taken from the caller; 0.5 matches none of the fixed colour
    // values, so a mix-up would show.
    SetColDefaults(&col, 0.5);
    EXPECT_EQ(col.pos, 0.5);
    EXPECT_EQ(col.r, 255.0);
    EXPECT_EQ(col.g, 255.0);
    EXPECT_EQ(col.b, 255.0);
    EXPECT_EQ(col.a, 0.0);
    ExpectPrefixUntouched(col);
}

}  // namespace
