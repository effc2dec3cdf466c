#include "core/engine/vector.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <utility>

#include "core/engine/engine_test_support.h"

namespace {

std::uint64_t Bits(double x) { return std::bit_cast<std::uint64_t>(x); }

void ExpectSameBits(VECTOR actual, VECTOR expected) {
    EXPECT_EQ(Bits(actual.x), Bits(expected.x));
    EXPECT_EQ(Bits(actual.y), Bits(expected.y));
    EXPECT_EQ(Bits(actual.z), Bits(expected.z));
}

TEST(VectorTest, NormalizeDividesByLengthAndKeepsZero) {
    ExpectVector(Normalize(VECTOR{3, 0, 4}), VECTOR{0.6, 0, 0.8});
    ExpectVector(Normalize(VECTOR{0, -2, 0}), VECTOR{0, -1, 0});
    // A zero vector has no direction and stays zero rather than NaN.
    ExpectVector(Normalize(VECTOR{0, 0, 0}), VECTOR{0, 0, 0});
}

// Vectors whose squared length overflows or underflows normalise to the direction of their
// scaled-down copies; the plain formula would give zero vectors or NaN.
TEST(VectorTest, NormalizeKeepsTheDirectionOfHugeAndTinyVectors) {
    struct Case {
        VECTOR v;
        VECTOR same;
    };
    const Case cases[] = {
        {{1e160, 1e160, -1e160}, {1, 1, -1}}, {{1e300, -1e300, 1e300}, {1, -1, 1}},
        {{1.7e308, 0, 0}, {1, 0, 0}},         {{3e-160, 0, 4e-160}, {3, 0, 4}},
        {{0, 5e-324, 0}, {0, 1, 0}},          {{1e-200, 1e-200, 1e-200}, {1, 1, 1}},
    };
    for (const Case& c : cases) {
        VECTOR n = Normalize(c.v);
        VECTOR expected = Normalize(c.same);
        EXPECT_NEAR(n.x, expected.x, 1e-15) << c.v.x << " " << c.v.y << " " << c.v.z;
        EXPECT_NEAR(n.y, expected.y, 1e-15) << c.v.x << " " << c.v.y << " " << c.v.z;
        EXPECT_NEAR(n.z, expected.z, 1e-15) << c.v.x << " " << c.v.y << " " << c.v.z;
    }
}

// The length handed back is the square root of the squared length for every kind of vector,
// the same for v and -v (a light's distance, taken from either end), and the unit vector is
// the one-argument form's to the bit.
TEST(VectorTest, NormalizeHandsBackTheLengthItDividesBy) {
    const VECTOR cases[] = {
        {3, 0, 4},           {0.1, -0.7, 2.3},       {-80.5, 160.25, -90.125},
        {0, 0, 0},           {1e160, 1e160, -1e160}, {1.7e308, 0, 0},
        {3e-160, 0, 4e-160}, {0, 5e-324, 0},         {INFINITY, 1, 0},
        {NAN, 1, 2},
    };
    for (const VECTOR& v : cases) {
        SCOPED_TRACE(testing::Message() << v.x << " " << v.y << " " << v.z);
        for (const VECTOR& w : {v, VecScale(v, -1.0)}) {
            double length = -1;
            const VECTOR n = Normalize(w, &length);
            ExpectSameBits(n, Normalize(w));
            const double root = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
            // A NaN's sign is not arithmetic: only that it is one is compared.
            if (std::isnan(root)) {
                EXPECT_TRUE(std::isnan(length));
            } else {
                EXPECT_EQ(Bits(length), Bits(root));
            }
        }
    }
}

// DivideBy gives the quotient's bits for every dividend, by a multiplication when the divisor
// is a power of two with a normal reciprocal and by the division otherwise.
TEST(VectorTest, DivideByGivesTheQuotientsBits) {
    const double divisors[] = {
        4.0,       0.5,    -2.0, 1.0,  0x1p-1022, 0x1p1021, 0x1p1022, 0x1p1023, -0x1p-1022,
        0x1p-1023, 5e-324, 3.0,  0.06, 20.0,      0.0,      -0.0,     INFINITY, NAN,
    };
    const double dividends[] = {
        0.0,       -0.0,       1.0,         -3.25,   0.1,      1.5707963267948966,
        0x1p-1074, -0x1p-1070, 0x1.8p-1022, 1.7e308, -1.7e308, INFINITY,
        -INFINITY, NAN,        12345.678,
    };
    for (const double d : divisors) {
        for (const double x : dividends) {
            volatile double vx = x;
            volatile double vd = d;
            const double quotient = vx / vd;
            EXPECT_EQ(Bits(DivideBy(x, d)), Bits(quotient)) << x << " / " << d;
        }
    }
}

TEST(VectorTest, ComponentwiseOperations) {
    VECTOR a{1, -2, 3};
    VECTOR b{4, 5, -6};
    ExpectVector(VecScale(a, -0.5), VECTOR{-0.5, 1, -1.5});
    ExpectVector(VecMul(a, b), VECTOR{4, -10, -18});
    ExpectVector(VecAdd(a, b), VECTOR{5, 3, -3});
    // First minus second.
    ExpectVector(VecSub(a, b), VECTOR{-3, -7, 9});
}

TEST(VectorTest, RotateUsesTheShortDegreeFactor) {
    // cos and sin of 90 * 0.01745277777777778 = 1.57075 radians.
    const double c = 4.632679487995776e-05;
    const double s = 0.999999998926914;
    struct Case {
        VECTOR v;
        double ax, ay, az;
        VECTOR expected;
    } cases[] = {
        {{1, 0, 0}, 0, 0, 90, {c, s, 0}},
        {{0, 0, 1}, 0, 90, 0, {s, 0, c}},
        // X first: +z turns to -y and the turn about Y leaves it there.
        {{0, 0, 1}, 90, 90, 0, {c * s, -s, c * c}},
        {{1, 2, 3}, 0, 0, 0, {1, 2, 3}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.ax << " " << k.ay << " " << k.az);
        ExpectVector(Rotate(k.v, k.ax, k.ay, k.az), k.expected);
    }
    EXPECT_NE(DEG_TO_RAD, 3.141592653589793 / 180);
    EXPECT_EQ(DEG_TO_RAD, 3.1415 / 180);
}

// A rotation worked out once turns every vector as the three angles do, to the last bit: about
// X, then Y, then Z, each with the cosine and sine of its angle.
TEST(VectorTest, RotationWorkedOutOnceTurnsLikeTheAngles) {
    const VECTOR angles[] = {{0, 0, 0}, {8, 0, 0}, {10, 20, 30}, {-45, 190, 725}, {1e-9, 90, -90}};
    const VECTOR vectors[] = {{0, 0, 1}, {1, 2, 3}, {-0.3, 1e10, 7e-12}};
    for (VECTOR a : angles) {
        const ROTATION rotation = RotationOf(a.x, a.y, a.z);
        for (VECTOR v : vectors) {
            const double cx = std::cos(a.x * DEG_TO_RAD), sx = std::sin(a.x * DEG_TO_RAD);
            const double cy = std::cos(a.y * DEG_TO_RAD), sy = std::sin(a.y * DEG_TO_RAD);
            const double cz = std::cos(a.z * DEG_TO_RAD), sz = std::sin(a.z * DEG_TO_RAD);
            const double y1 = v.y * cx - v.z * sx;
            const double z1 = v.z * cx + v.y * sx;
            const double x2 = v.x * cy + z1 * sy;
            const double z2 = z1 * cy - v.x * sy;
            const VECTOR expected{x2 * cz - y1 * sz, x2 * sz + y1 * cz, z2};
            VECTOR all;
            RotateAll(&v, &all, 1, rotation);
            for (VECTOR turned : {Rotate(v, rotation), Rotate(v, a.x, a.y, a.z), all}) {
                EXPECT_EQ(turned.x, expected.x);
                EXPECT_EQ(turned.y, expected.y);
                EXPECT_EQ(turned.z, expected.z);
            }
        }
    }
}

TEST(VectorTest, AngleOfCosineTakesRoundedCosinesAsParallel) {
    const double pi = 3.141592653589793;
    VECTOR n = Normalize(VECTOR{1, 1, 1});
    double self = n.x * n.x + n.y * n.y + n.z * n.z;
    // The situation it exists for: a unit vector's dot product with itself past 1.
    ASSERT_GT(self, 1.0);
    struct Case {
        double cosine;
        double angle;
    } cases[] = {
        {self, 0.0}, {-self, pi}, {1.0, 0.0}, {-1.0, pi}, {0.5, std::acos(0.5)}, {0.0, pi / 2},
    };
    for (const Case& k : cases) {
        EXPECT_EQ(AngleOfCosine(k.cosine), k.angle) << k.cosine;
    }
    EXPECT_TRUE(std::isnan(AngleOfCosine(std::nan(""))));
}

TEST(VectorTest, ClipSegmentZ) {
    struct Case {
        VECTOR p1, p2;
        int result;
        VECTOR q1, q2;  // the points afterwards
    } cases[] = {
        // One end behind the eye plane: p1 becomes the visible end, p2 the crossing.
        {{0, 0, -1}, {2, 4, 1}, 1, {2, 4, 1}, {1, 2, 0}},
        {{2, 4, 1}, {0, 0, -1}, 1, {2, 4, 1}, {1, 2, 0}},
        // A point on the plane counts as behind it.
        {{0, 0, 0}, {0, 0, 0}, 0, {0, 0, 0}, {0, 0, 0}},
        {{5, 6, 0}, {1, 2, 3}, 1, {1, 2, 3}, {5, 6, 0}},
        {{1, 1, -2}, {3, 3, -1}, 0, {1, 1, -2}, {3, 3, -1}},
        {{1, 1, 2}, {3, 3, 1}, 1, {1, 1, 2}, {3, 3, 1}},
    };
    for (const Case& k : cases) {
        VECTOR p1 = k.p1;
        VECTOR p2 = k.p2;
        SCOPED_TRACE(testing::Message() << k.p1.z << " " << k.p2.z);
        EXPECT_EQ(ClipSegmentZ(&p1, &p2), k.result);
        ExpectVector(p1, k.q1);
        ExpectVector(p2, k.q2);
    }
}

TEST(VectorTest, CameraRayThroughPixels) {
    TestScene t;
    SCENE* scene = t.scene;
    scene->cam_pos = VECTOR{1, 2, 3};
    scene->cam_rot = VECTOR{0, 0, 0};
    scene->aspect = 2.0;

    RAY centre = CameraRay(0, 0, 320, scene);
    ExpectVector(centre.o, VECTOR{1, 2, 3});
    ExpectVector(centre.d, VECTOR{0, 0, 1});
    // The focal distance is the width: the left-most column is 26.565 degrees to the left.
    ExpectVector(CameraRay(-160, 0, 320, scene).d, Normalize(VECTOR{-160, 0, 320}));
    // The aspect ratio scales the vertical offset only; the second form overrides it.
    ExpectVector(CameraRay(10, 20, 320, scene).d, Normalize(VECTOR{10, 40, 320}));
    ExpectVector(CameraRay(10, 20, 320, scene, 0.5).d, Normalize(VECTOR{10, 10, 320}));

    scene->cam_rot = VECTOR{0, 90, 0};
    ExpectVector(CameraRay(0, 0, 320, scene).d, Rotate(VECTOR{0, 0, 1}, 0, 90, 0));
}

TEST(VectorTest, CameraRayThroughPointsBetweenPixels) {
    TestScene t;
    SCENE* scene = t.scene;
    scene->cam_pos = VECTOR{1, 2, 3};
    scene->cam_rot = VECTOR{10, 20, 30};
    // At whole offsets it is the pixel's ray, bit for bit.
    for (const auto& [x, y] : {std::pair{0, 0}, {-160, 99}, {159, -100}, {7, -3}}) {
        const RAY pixel = CameraRay(x, y, 320, scene, 1.3);
        const RAY through = CameraRayThrough(x, y, 320, scene, 1.3);
        EXPECT_EQ(pixel.d.x, through.d.x);
        EXPECT_EQ(pixel.d.y, through.d.y);
        EXPECT_EQ(pixel.d.z, through.d.z);
    }
    // The picture's camera, its rotation worked out once, gives the same rays.
    const PictureCamera camera = CameraOf(scene, 320, 1.3);
    for (const auto& [x, y] : {std::pair{0.0, 0.0}, {-160.25, 99.5}, {3.0, -7.125}}) {
        const RAY once = CameraRayThrough(x, y, camera);
        const VECTOR d = Rotate(Normalize(VECTOR{x, y * 1.3, 320}), 10, 20, 30);
        EXPECT_EQ(once.o.x, 1);
        EXPECT_EQ(once.o.z, 3);
        EXPECT_EQ(once.d.x, d.x);
        EXPECT_EQ(once.d.y, d.y);
        EXPECT_EQ(once.d.z, d.z);
    }
    // Between pixels the aspect ratio scales the fractional vertical offset too.
    scene->cam_rot = VECTOR{0, 0, 0};
    ExpectVector(CameraRayThrough(-0.25, 0.5, 320, scene, 2.0).d,
                 Normalize(VECTOR{-0.25, 1.0, 320}));
}

}  // namespace
