#include "core/engine/nearest_hit.h"

#include <gtest/gtest.h>

#include "core/engine/engine_test_support.h"

namespace {

const VECTOR ORIGIN{0, 0, 0};
const VECTOR PLUS_Z{0, 0, 1};
const RAY ALONG_Z{ORIGIN, PLUS_Z};

void ExpectHit(HIT hit, const ED_OBJ* object, double distance, VECTOR point) {
    EXPECT_EQ(hit.object, object);
    EXPECT_EQ(hit.distance, distance);
    EXPECT_EQ(hit.point.x, point.x);
    EXPECT_EQ(hit.point.y, point.y);
    EXPECT_EQ(hit.point.z, point.z);
}

void ExpectMiss(HIT hit) {
    EXPECT_EQ(hit.object, nullptr);
    EXPECT_EQ(hit.distance, MAX_DIST);
}

// The nearest hit of the scene's objects along +Z from the origin.
HIT HitAlongZ(const TestScene& t) { return NearestHit(ALONG_Z, t.scene->objects); }

// Sphere A, of radius 2 at (0, 0, 10): the ray along +Z meets it at H = (0, 0, 8).
ED_OBJ* AddA(TestScene& t) { return t.Add(TYPE_SPHERE, {0, 0, 10}, {2, 0, 0}); }

TEST(NearestHitTest, EmptyListMisses) { ExpectMiss(NearestHit(ALONG_Z, nullptr)); }

TEST(NearestHitTest, NearestQualifyingRoot) {
    TestScene t;
    ED_OBJ* sphere = AddA(t);
    const HIT outside = HitAlongZ(t);
    ExpectHit(outside, sphere, 8, {0, 0, 8});
    EXPECT_EQ(outside.farRoot, 12);
    // From the surface the root 0 is ignored and the far root taken: the hit is at it.
    const HIT inside = NearestHit(RAY{{0, 0, 8}, PLUS_Z}, t.scene->objects);
    ExpectHit(inside, sphere, 4, {0, 0, 12});
    EXPECT_EQ(inside.farRoot, 4);
}

TEST(NearestHitTest, APlanesFarRootIsTheOneItsRecordHolds) {
    // The search writes nothing into the records; a plane has no far root of its own.
    for (double stored : {0.0, 5.0, -7.25}) {
        SCOPED_TRACE(stored);
        TestScene t;
        ED_OBJ* plane = t.Add(TYPE_PLANE, {0, 0, 5}, {0, 0, 1});
        plane->t_near = 99;
        plane->t_far = stored;
        const HIT hit = HitAlongZ(t);
        ExpectHit(hit, plane, 5, {0, 0, 5});
        EXPECT_EQ(hit.farRoot, stored);
        EXPECT_EQ(plane->t_near, 99);
        EXPECT_EQ(plane->t_far, stored);
    }
}

TEST(NearestHitTest, DistanceLimitsAreStrict) {
    struct Case {
        double planeZ;
        bool hit;
    } cases[] = {{0.01, false},    {0.0101, true},   {14999.5, true},
                 {15000.0, false}, {15000.5, false}, {-3, false}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.planeZ);
        TestScene t;
        ED_OBJ* plane = t.Add(TYPE_PLANE, {0, 0, k.planeZ}, {0, 0, 1});
        HIT hit = HitAlongZ(t);
        EXPECT_EQ(hit.object, k.hit ? plane : nullptr);
    }
}

TEST(NearestHitTest, TiesGoToTheEarlierObject) {
    TestScene t;
    ED_OBJ* first = t.Add(TYPE_PLANE, {0, 0, 5}, {0, 0, 1});
    t.Add(TYPE_PLANE, {0, 0, 5}, {0, 0, -3});
    ExpectHit(HitAlongZ(t), first, 5, {0, 0, 5});
}

TEST(NearestHitTest, ObjectsThatAreNotPrimitivesAreNeverHit) {
    TestScene t;
    t.Add(TYPE_LIGHT, {0, 0, 10}, {2, 2, 2});
    t.Add(7, {0, 0, 10}, {2, 2, 2});
    ExpectMiss(HitAlongZ(t));
}

TEST(NearestHitTest, LinkedChildrenTakeNoPart) {
    TestScene t;
    ED_OBJ* far = t.Add(TYPE_PLANE, {0, 0, 50}, {0, 0, 1});
    t.AddLinked(far, TYPE_SPHERE, {0, 0, 10}, {2, 0, 0});
    ExpectHit(HitAlongZ(t), far, 50, {0, 0, 50});
}

TEST(NearestHitTest, AndNotOperandOpensACavity) {
    TestScene t;
    ED_OBJ* a = AddA(t);
    ED_OBJ* b = t.AddOperand(a, TYPE_SPHERE | OP_AND_NOT, {0, 0, 8}, {1, 0, 0});
    // H = (0, 0, 8) lies in B; B's far wall at (0, 0, 9) lies in A. The distance is from H.
    const HIT hit = HitAlongZ(t);
    ExpectHit(hit, b, 1, {0, 0, 9});
    // The wall is B's far root from H: the trace sees it from inside.
    EXPECT_EQ(hit.farRoot, 1);
}

TEST(NearestHitTest, OperandRules) {
    // Sphere A of radius 2 at (0, 0, 10) is met at H = (0, 0, 8); its operands, in list order,
    // are spheres (link flag, centre, radius) unless a type is given.
    struct Operand {
        std::uint16_t link;
        VECTOR centre;
        double r;
        std::uint16_t type = TYPE_SPHERE;
        VECTOR size = {r, 0, 0};
    };
    const std::uint16_t NOT = OP_AND_NOT;
    const std::uint16_t AND = OP_AND;
    struct Case {
        const char* name;
        std::initializer_list<Operand> operands;
        int hitOperand;  // index of the operand hit, -1 for A itself, -2 for a miss
        double distance;
        double pointZ;
    } cases[] = {
        // An AND NOT operand that H lies outside leaves A's surface as it is.
        {"cavity beside the point", {{NOT, {0, 5, 8}, 1}}, -1, 8, 8},
        // An AND operand that holds H keeps the part of A inside it.
        {"AND operand holding the point", {{AND, {0, 0, 8}, 1}}, -1, 8, 8},
        // Of several AND operands, one that accepts H keeps it, whatever the others say.
        {"one accepting AND operand", {{AND, {100, 0, 0}, 1}, {AND, {0, 0, 8}, 1}}, -1, 8, 8},
        // An operand without a link flag has no effect: the ray still misses.
        {"operand without a flag", {{0, {0, 0, 8}, 1}}, -2, MAX_DIST, 0},
        // The cavity wall at z = 13 lies outside A: the point is rejected and nothing is hit.
        {"wall outside the parent", {{NOT, {0, 0, 8}, 5}}, -2, MAX_DIST, 0},
        // A later operand that leaves H alone sets A's own point again.
        {"later operand overwrites", {{NOT, {0, 0, 8}, 1}, {NOT, {0, 0, 9.2}, 0.5}}, -1, 8, 8},
        // The search starts at the operand that holds H, so an earlier one takes no part in it.
        {"search starts at the operand", {{NOT, {0, 0, 9.2}, 0.5}, {NOT, {0, 0, 8}, 1}}, 1, 1, 9},
        // ...and it meets the operands after it: the near wall of a small AND ball that leaves
        // H alone (and so does not set A's point again) comes first.
        {"walls of later operands", {{NOT, {0, 0, 8}, 1}, {AND, {0, 0, 8.75}, 0.25}}, 1, 0.5, 8.5},
        // A tube of radius 1 along X through (0, 0, 8) bores through A.
        {"tube operand", {{NOT, {0, 0, 8}, 0, TYPE_TUBE, {0, 1, 1}}}, 0, 1, 9},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        TestScene t;
        ED_OBJ* a = AddA(t);
        ED_OBJ* operands[2] = {nullptr, nullptr};
        int i = 0;
        for (const Operand& b : k.operands) {
            operands[i++] = t.AddOperand(a, b.type | b.link, b.centre, b.size);
        }
        HIT hit = HitAlongZ(t);
        if (k.hitOperand == -2) {
            ExpectMiss(hit);
        } else {
            ED_OBJ* expected = k.hitOperand < 0 ? a : operands[k.hitOperand];
            ExpectHit(hit, expected, k.distance, {0, 0, k.pointZ});
        }
    }
}

TEST(NearestHitTest, RejectedPointStillLowersTheRunningMinimum) {
    // A's near root 8 is rejected by its far AND operand; its far root is not tried, and the
    // plane behind it is not found when it comes later in the list.
    {
        TestScene t;
        ED_OBJ* a = AddA(t);
        t.AddOperand(a, TYPE_SPHERE | OP_AND, {100, 0, 0}, {1, 0, 0});
        t.Add(TYPE_PLANE, {0, 0, 20}, {0, 0, 1});
        ExpectMiss(HitAlongZ(t));
    }
    {
        TestScene t;
        ED_OBJ* plane = t.Add(TYPE_PLANE, {0, 0, 20}, {0, 0, 1});
        ED_OBJ* a = AddA(t);
        t.AddOperand(a, TYPE_SPHERE | OP_AND, {100, 0, 0}, {1, 0, 0});
        ExpectHit(HitAlongZ(t), plane, 20, {0, 0, 20});
    }
}

// A quadric slab 7 < z < 20 clips A to the part inside it: H = (0, 0, 8) is kept. (A tube
// operand is a case of OperandRules.)
TEST(NearestHitTest, QuadricOperandCutsBySign) {
    // (z - 7)(z - 20) < 0 written about (0, 0, 0): z^2 - 27 z + 140.
    TestScene t;
    ED_OBJ* a = AddA(t);
    ED_OBJ* slab = t.AddOperand(a, TYPE_QUADRIC | OP_AND, {0, 0, 0}, {1, 1, 1});
    t.AddQuadric(slab, {0, 0, 1, 0, 0, 0, 0, 0, 13.5, 140});
    ExpectHit(HitAlongZ(t), a, 8, {0, 0, 8});
    // Now 9 < z < 20, z^2 - 29 z + 180: H lies outside.
    slab->quadric->j = 14.5;
    slab->quadric->k = 180;
    ExpectMiss(HitAlongZ(t));
}

}  // namespace
