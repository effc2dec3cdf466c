#include "core/engine/intersect.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>

#include "core/engine/engine_test_support.h"

namespace {

const VECTOR ORIGIN{0, 0, 0};
const VECTOR PLUS_X{1, 0, 0};
const VECTOR MINUS_X{-1, 0, 0};
const VECTOR PLUS_Z{0, 0, 1};

// The roots before the test, to show what a miss leaves alone.
constexpr double UNTOUCHED = 777.0;
// What the record's scratch fields hold: a plane gives its t_far as its far root, and no test
// writes into the record.
constexpr double STORED = 555.0;

// The primitive of a case: its type code, position and size, and for a quadric the
// coefficients a b c d e f g h j k (none: no quadric block).
struct Primitive {
    std::uint16_t type;
    VECTOR pos;
    VECTOR size;
    std::initializer_list<double> quadric;
};

// Radius 2 around (0, 0, 10).
const Primitive BALL{TYPE_SPHERE, {0, 0, 10}, {2, 0, 0}, {}};
// Through (0, 0, 5), normal along +Z (of length 2).
const Primitive WALL{TYPE_PLANE, {0, 0, 5}, {0, 0, 2}, {}};
// Along X with semi-axes 1 (Y) and 2 (Z).
const Primitive TUBE{TYPE_TUBE, ORIGIN, {0, 1, 2}, {}};
// x^2 + y^2 + z^2 - 4 about (0, 0, 10): BALL as a quadric.
const Primitive QUADRIC_BALL{TYPE_QUADRIC, {0, 0, 10}, {1, 1, 1}, {1, 1, 1, 0, 0, 0, 0, 0, 0, -4}};
// x^2 - 2x + y^2 + z^2 = 0: the unit sphere around (1, 0, 0).
const Primitive LINEAR_TERM{TYPE_QUADRIC, ORIGIN, {1, 1, 1}, {1, 1, 1, 0, 0, 0, 1, 0, 0, 0}};
// QUADRIC_BALL with every sign turned: A < 0.
const Primitive NEGATIVE_A{TYPE_QUADRIC, {0, 0, 10}, {1, 1, 1}, {-1, -1, -1, 0, 0, 0, 0, 0, 0, 4}};
const Primitive WITHOUT_A{TYPE_QUADRIC, ORIGIN, {1, 1, 1}, {0, 0, 0, 0, 0, 0, 1, 0, 0, -4}};
const Primitive WITHOUT_A_AND_B{TYPE_QUADRIC, ORIGIN, {1, 1, 1}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 1}};
// The cross term x y alone: negative where x and y have opposite signs.
const Primitive CROSS_TERM{TYPE_QUADRIC, ORIGIN, {1, 1, 1}, {0, 0, 0, 1, 0, 0, 0, 0, 0, 0}};
const Primitive WITHOUT_BLOCK{TYPE_QUADRIC, ORIGIN, {1, 1, 1}, {}};

// The primitive as an object of the scene, with its quadric block when it has one.
ED_OBJ* Add(TestScene& t, const Primitive& p) {
    ED_OBJ* o = t.Add(p.type, p.pos, p.size);
    if (p.quadric.size() != 0) {
        t.AddQuadric(o, p.quadric);
    }
    return o;
}

// The primitive with other type bits (operation flags, another code) in its type word.
Primitive WithType(Primitive p, std::uint16_t type) {
    p.type = type;
    return p;
}

struct RootCase {
    const char* name;
    Primitive primitive;
    RAY ray;
    int result;
    double tNear;
    double tFar;
};

TEST(IntersectTest, RootsOfEveryPrimitive) {
    const RAY FROM_ORIGIN{ORIGIN, PLUS_Z};
    const RootCase cases[] = {
        {"sphere ahead", BALL, FROM_ORIGIN, 1, 8, 12},
        {"sphere from its centre", BALL, {{0, 0, 10}, PLUS_Z}, 1, -2, 2},
        {"sphere tangent", BALL, {{2, 0, 0}, PLUS_Z}, 1, 10, 10},
        {"sphere missed", BALL, {{3, 0, 0}, PLUS_Z}, 0, UNTOUCHED, UNTOUCHED},
        // The normal's length does not matter; a plane's far root is its record's t_far.
        {"plane ahead", WALL, FROM_ORIGIN, 1, 5, STORED},
        {"plane behind", {TYPE_PLANE, {0, 0, -5}, {0, 0, 2}, {}}, FROM_ORIGIN, 1, -5, STORED},
        {"plane parallel", WALL, {ORIGIN, PLUS_X}, 0, UNTOUCHED, UNTOUCHED},
        // A = 0.25, B = -5, C = 24, disc = 1; the ray's x plays no part.
        {"tube across", TUBE, {{5, 0, -10}, PLUS_Z}, 1, 8, 12},
        {"tube along its axis", TUBE, {{5, 0.5, 0}, PLUS_X}, 0, UNTOUCHED, UNTOUCHED},
        {"tube with zero semi-axis",
         {TYPE_TUBE, ORIGIN, {0, 0, 2}, {}},
         {{5, 0, -10}, PLUS_Z},
         0,
         UNTOUCHED,
         UNTOUCHED},
        {"quadric sphere", QUADRIC_BALL, FROM_ORIGIN, 1, 8, 12},
        {"quadric linear term", LINEAR_TERM, {{1, 0, -5}, PLUS_Z}, 1, 4, 6},
        // A < 0: the first root stored is the larger one.
        {"quadric negative A", NEGATIVE_A, FROM_ORIGIN, 1, 12, 8},
        // No quadratic term: -2 Vx - 4 = 0 is the plane x = -2, met once at -C/B = 7.
        {"quadric without A", WITHOUT_A, {{5, 0, 0}, MINUS_X}, 1, 7, 7},
        {"quadric without A and B", WITHOUT_A_AND_B, {{5, 0, 0}, MINUS_X}, 0, UNTOUCHED, UNTOUCHED},
        {"quadric without block", WITHOUT_BLOCK, FROM_ORIGIN, 0, UNTOUCHED, UNTOUCHED},
        // Operation flags are masked off; lights and foreign codes are never hit.
        {"sphere operand", WithType(BALL, TYPE_SPHERE | OP_AND_NOT), FROM_ORIGIN, 1, 8, 12},
        {"plane operand", WithType(WALL, TYPE_PLANE | OP_AND), FROM_ORIGIN, 1, 5, STORED},
        {"light", {TYPE_LIGHT, {0, 0, 10}, {2, 2, 2}, {}}, FROM_ORIGIN, 0, UNTOUCHED, UNTOUCHED},
        {"code 0", {0, {0, 0, 10}, {2, 2, 2}, {}}, FROM_ORIGIN, 0, UNTOUCHED, UNTOUCHED},
        {"code 9", {9, {0, 0, 10}, {2, 2, 2}, {}}, FROM_ORIGIN, 0, UNTOUCHED, UNTOUCHED},
    };
    for (const RootCase& k : cases) {
        SCOPED_TRACE(k.name);
        TestScene t;
        ED_OBJ* o = Add(t, k.primitive);
        o->t_near = STORED;
        o->t_far = STORED;
        ROOTS roots{UNTOUCHED, UNTOUCHED};
        EXPECT_EQ(Intersect(k.ray, o, &roots), k.result);
        EXPECT_EQ(roots.tNear, k.tNear);
        EXPECT_EQ(roots.tFar, k.tFar);
        EXPECT_EQ(o->t_near, STORED);
        EXPECT_EQ(o->t_far, STORED);
        // The searches' own path, inline for spheres and planes, gives the same roots and the
        // table's far-root flag.
        const PRIMITIVE* primitive = PrimitiveOf(o->type);
        const bool tableFarRoot = primitive != nullptr && primitive->hasFarRoot;
        ROOTS searched{UNTOUCHED, UNTOUCHED};
        bool hasFarRoot = !tableFarRoot;
        EXPECT_EQ(RootsOf(k.ray, o, &searched, &hasFarRoot), k.result);
        EXPECT_EQ(searched.tNear, k.tNear);
        EXPECT_EQ(searched.tFar, k.tFar);
        EXPECT_EQ(hasFarRoot, tableFarRoot);
    }
}

// A search's plane root is the plane's root, to the bit, whenever it gives one, and it gives
// one whenever that root is above 0: it leaves out only roots behind the origin, on it, or
// none at all.
TEST(IntersectTest, APlaneRootAheadIsThePlanesRootAboveZero) {
    const VECTOR points[] = {{0, 0, 0}, {0, -3, 0}, {1, 2, 3}, {0, 1e-300, 0}, {NAN, 0, 0}};
    const VECTOR normals[] = {{0, 1, 0}, {0, -1, 0}, {0.3, -2, 5}, {0, 0, 0}, {INFINITY, 0, 1}};
    const RAY rays[] = {
        {{0, 5, 0}, {0, -1, 0}},          {{0, 5, 0}, {0, 1, 0}},
        {{0, -5, 0}, {0, 0.6, 0.8}},      {{1, 2, 3}, {0.6, 0, 0.8}},
        {{0, 0, 0}, {0, -1, 0}},          {{2, -0.0, 7}, {0, 0.6, -0.8}},
        {{-4, 9, 1}, {0.48, -0.6, 0.64}}, {{0, 1e300, 0}, {0, -1, 0}},
    };
    int ahead = 0;
    int behind = 0;
    for (const VECTOR& point : points) {
        for (const VECTOR& normal : normals) {
            for (const RAY& ray : rays) {
                double t = -7;
                const bool root = PlaneRoot(ray, point, normal, &t);
                double u = -7;
                const bool rootAhead = PlaneRootAhead(ray, point, normal, &u);
                if (rootAhead) {
                    EXPECT_TRUE(root);
                    EXPECT_EQ(std::bit_cast<std::uint64_t>(u), std::bit_cast<std::uint64_t>(t));
                    ++ahead;
                } else {
                    EXPECT_FALSE(root && t > 0) << t;
                    ++behind;
                }
            }
        }
    }
    // Both kinds of answer are met.
    EXPECT_GT(ahead, 10);
    EXPECT_GT(behind, 10);
}

TEST(IntersectTest, TheTableHoldsEachPrimitiveUnderItsCode) {
    TestScene t;
    ED_OBJ* sphere = t.Add(TYPE_SPHERE, {0, 0, 10}, {2, 0, 0});
    ED_OBJ* plane = t.Add(TYPE_PLANE, {0, 0, 5}, {0, 0, 1});
    ED_OBJ* tube = t.Add(TYPE_TUBE, ORIGIN, {0, 1, 2});
    RAY ray{{5, 0, -10}, PLUS_Z};
    ROOTS roots{};
    EXPECT_EQ(PrimitiveOf(TYPE_SPHERE)->roots(RAY{ORIGIN, PLUS_Z}, sphere, &roots), 1);
    EXPECT_EQ(roots.tNear, 8);
    EXPECT_EQ(PrimitiveOf(TYPE_PLANE | OP_AND)->roots(RAY{ORIGIN, PLUS_Z}, plane, &roots), 1);
    EXPECT_EQ(roots.tNear, 5);
    EXPECT_EQ(PrimitiveOf(TYPE_TUBE)->roots(ray, tube, &roots), 1);
    EXPECT_EQ(roots.tFar, 12);
    // Only the curved primitives have a second root; only spheres and tubes are boxed.
    EXPECT_TRUE(PrimitiveOf(TYPE_SPHERE)->hasFarRoot);
    EXPECT_FALSE(PrimitiveOf(TYPE_PLANE)->hasFarRoot);
    EXPECT_TRUE(PrimitiveOf(TYPE_QUADRIC)->hasFarRoot);
    EXPECT_TRUE(PrimitiveOf(TYPE_TUBE)->hasFarRoot);
    EXPECT_NE(PrimitiveOf(TYPE_SPHERE)->bounds, nullptr);
    EXPECT_EQ(PrimitiveOf(TYPE_PLANE)->bounds, nullptr);
    EXPECT_EQ(PrimitiveOf(TYPE_QUADRIC)->bounds, nullptr);
    EXPECT_NE(PrimitiveOf(TYPE_TUBE)->bounds, nullptr);
    for (std::uint16_t code : {0, 5, 6, 9, 0x0FFF}) {
        EXPECT_EQ(PrimitiveOf(code), nullptr) << code;
    }
}

// A boxed primitive's shape gives the roots of its record, bit for bit, for every ray.
TEST(IntersectTest, ShapeRootsAreTheRecordsRoots) {
    TestScene t;
    ED_OBJ* objects[] = {t.Add(TYPE_SPHERE, {0.3, -0.2, 10}, {2.5, 0, 0}),
                         t.Add(TYPE_TUBE, {1, 0.4, -0.7}, {0, 1.5, 0.75})};
    for (const ED_OBJ* o : objects) {
        const PRIMITIVE* primitive = PrimitiveOf(o->type);
        BOX box;
        SHAPE shape;
        ASSERT_TRUE(primitive->bounds(o, &box, &shape));
        int met = 0;
        for (int k = 0; k < 200; ++k) {
            const RAY ray{{0.1 * (k % 7), -0.05 * (k % 11), -3.0 + 0.01 * k},
                          Normalize(VECTOR{0.02 * (k % 5) - 0.04, 0.013 * (k % 9) - 0.05, 1})};
            ROOTS roots{-1, -1};
            double tNear = -1;
            double tFar = -1;
            const bool found = primitive->shapeRoots(ray, shape, &tNear, &tFar);
            ASSERT_EQ(primitive->roots(ray, o, &roots), found ? 1 : 0) << k;
            EXPECT_EQ(roots.tNear, tNear) << k;
            EXPECT_EQ(roots.tFar, tFar) << k;
            met += found ? 1 : 0;
        }
        // The rays meet the object: the comparison is over roots, not over misses.
        EXPECT_GT(met, 100);
    }
}

struct InsideCase {
    const char* name;
    Primitive primitive;
    VECTOR point;
    int inside;
};

TEST(IntersectTest, InsideTests) {
    const Primitive SLANTED{TYPE_PLANE, {0, 0, 5}, {1, 1, 1}, {}};
    const InsideCase cases[] = {
        {"sphere, within", BALL, {0, 0, 11}, 1},
        {"sphere, on the surface", BALL, {0, 0, 12}, 0},
        {"plane, P + N", WALL, {0, 0, 7}, 0},
        {"plane, P - N", WALL, {0, 0, 3}, 1},
        {"plane, on it", WALL, {3, 1, 5}, 0},
        {"plane, at its point", WALL, {0, 0, 5}, 0},
        // Along a slanted normal the cosine of P - N rounds to -1.0000000000000002; it still
        // lies straight behind the plane.
        {"slanted plane, P + N", SLANTED, {1, 1, 6}, 0},
        {"slanted plane, P - N", SLANTED, {-1, -1, 4}, 1},
        // Tubes and quadrics: inside where the surface function is negative.
        {"tube, near the axis far along it", TUBE, {100, 0.5, 1}, 1},
        {"tube, on the surface", TUBE, {0, 0, 2}, 0},
        {"tube, outside", TUBE, {0, 1.5, 0}, 0},
        {"tube with zero semi-axis", {TYPE_TUBE, ORIGIN, {0, 1, 0}, {}}, {0, 0, 0}, 0},
        {"quadric sphere, centre", QUADRIC_BALL, {0, 0, 10}, 1},
        {"quadric sphere, surface", QUADRIC_BALL, {0, 0, 12}, 0},
        {"quadric linear term, centre", LINEAR_TERM, {1, 0, 0}, 1},
        {"quadric linear term, outside", LINEAR_TERM, {-0.5, 0, 0}, 0},
        {"quadric cross terms", CROSS_TERM, {1, -1, 0}, 1},
        {"quadric without block", WITHOUT_BLOCK, {0, 0, 0}, 0},
        // Any other code counts everything as inside.
        {"code 9", {9, ORIGIN, {1, 1, 1}, {}}, {50, 50, 50}, 1},
    };
    for (const InsideCase& k : cases) {
        SCOPED_TRACE(k.name);
        TestScene t;
        EXPECT_EQ(IsInside(k.point, Add(t, k.primitive)), k.inside);
    }
}

}  // namespace
