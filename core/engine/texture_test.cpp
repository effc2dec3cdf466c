#include "core/engine/texture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/engine/engine_test_support.h"
#include "core/engine/noise.h"

namespace {

class TextureTest : public testing::Test {
  protected:
    // Runs before each test, so the literal noise and turbulence values expected below do not
    // depend on which test ran earlier.
    void SetUp() override { FillLattice(); }
};

TEST_F(TextureTest, FunctionValues) {
    const double inf = std::numeric_limits<double>::infinity();
    // The cosine of this double rounds to exactly -1, so the stripes row at pi can expect (-1 + 1)
    // * 0.5 = 0 without a tolerance.
    const double pi = 3.141592653589793;
    // 2^52 + 1 is odd, too large for a 32-bit integer and still exact in a double, so a parity
    // taken through a narrower type would show up.
    const double bigOdd = std::ldexp(1.0, 52) + 1;
    // The chess rows put cell borders at halves: 0.6 falls in cell floor(1.1) = 1, which is odd
    // and gives 0, while 0.6 on two axes sums to 2 and gives 1. The Mandelbrot rows take x and z
    // as the real and imaginary parts. From z = 0, c = 0.5 runs 0.5, 0.75, 1.06, 1.63, 3.15 and
    // first exceeds 2 at the fifth step, which counts as 6 of 150.
    struct Case {
        std::uint16_t code;
        VECTOR p;
        double expected;
    } cases[] = {
        {FUNC_MONOCHROME, {3, 4, 5}, 1.0},
        {FUNC_CHESS, {0.4, 0, 0}, 1},
        {FUNC_CHESS, {0.6, 0, 0}, 0},
        {FUNC_CHESS, {-0.6, 0, 0}, 0},  // floor(-0.1) = -1
        {FUNC_CHESS, {0.6, 0.6, 0}, 1},
        {FUNC_CHESS, {-3, 0, 0}, 0},
        // Far beyond every integer type: the parity is still taken exactly.
        {FUNC_CHESS, {1e300, 1, 0}, 0},
        {FUNC_CHESS, {1e300, -1e300, 0}, 1},
        {FUNC_CHESS, {inf, 1, 0}, 0},  // a coordinate that is not finite lies in cell 0
        {FUNC_STRIPES, {0, 0, 0}, 1},
        {FUNC_STRIPES, {pi, 0, 0}, 0},
        {FUNC_WOOD, {3, 4, 100}, (std::cos(5.0) + 1) * 0.5},
        {FUNC_SINE, {0, 0, 0}, 0.5},
        {FUNC_SINE, {0, 3, 4}, (std::sin(5.0) + 1) * 0.5},
        {FUNC_COSINE, {0, 0, 0}, 1},
        {FUNC_NOISE, {0, 0, 0}, 0.16078431372549018},
        {FUNC_TURBULENCE, {0, 0, 0}, 1.3144607843137255},  // depth 20
        {FUNC_MANDELBROT, {0, 5, 0}, 1.0},                 // p.y plays no part
        {FUNC_MANDELBROT, {3, 0, 0}, 2 / 150.0},
        {FUNC_MANDELBROT, {1, 0, 1}, 3 / 150.0},
        {FUNC_MANDELBROT, {0.5, 0, 0}, 6 / 150.0},
        {FUNC_MANDELBROT, {-2, 0, 0}, 1.0},  // |z| stays exactly 2
        {FUNC_CHESS1, {0.5, 0.5, 0.5}, 0},
        {FUNC_CHESS1, {-0.5, 0.5, 0.5}, 0},  // trunc(-0.5) = 0
        {FUNC_CHESS1, {1.5, 0, 0}, 1},
        {FUNC_CHESS1, {1.5, 1.5, 1.5}, 0},
        {FUNC_CHESS1, {1.5, 2.5, 1.5}, 1},
        {FUNC_CHESS1, {bigOdd, 0, 0}, 1},
        {FUNC_CHESS1, {bigOdd, -1, 3}, 0},
        {FUNC_CHESS1, {inf, -inf, 0}, 0},
        {FUNC_DNOISE, {0.3, 0, 0}, 1.0},
        {FUNC_WAVES, {0.3, 0, 0}, 1.0},
        {12, {0.3, 0, 0}, 1.0},
        {0x8001, {0.6, 0, 0}, 1.0},  // bit 15 belongs to the code: an unknown one
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message()
                     << "code " << k.code << " at " << k.p.x << " " << k.p.y << " " << k.p.z);
        EXPECT_EQ(FunctionValue(k.code, k.p), k.expected);
    }
}

// The parity of a cell number, whatever its size and sign, as fmod gives it; a point with a
// coordinate that is not finite lies in an even cell.
TEST_F(TextureTest, CellParityAtEveryMagnitude) {
    const double big = std::ldexp(1.0, 53);
    const double values[] = {0.0,
                             -0.0,
                             1,
                             -1,
                             2,
                             -3,
                             0.25,
                             -0.25,
                             -1.75,
                             2.5,
                             -2.5,
                             -0.5,
                             1e15 + 1,
                             std::ldexp(1.0, 52) - 0.5,
                             -(std::ldexp(1.0, 52) - 0.5),
                             -(std::ldexp(1.0, 52) - 1.5),
                             big - 1,
                             -(big - 1),
                             big,
                             big + 2,
                             -big - 2,
                             1e300,
                             -1e300,
                             std::ldexp(1.0, 63),
                             std::ldexp(1.0, 64) + 4096,
                             INFINITY,
                             -INFINITY,
                             NAN};
    // Odd as fmod tells it, for a finite integral value.
    const auto odd = [](double integral) {
        return std::isfinite(integral) && std::fmod(integral, 2.0) != 0.0;
    };
    for (double x : values) {
        // With the other two cell numbers even, the cell is 1 exactly when x's is odd.
        EXPECT_EQ(FunctionValue(FUNC_CHESS1, VECTOR{x, 0, 0}), odd(std::trunc(x)) ? 1 : 0) << x;
        // Chess takes the cell of floor(p + 0.5), and 0 in an odd one.
        EXPECT_EQ(FunctionValue(FUNC_CHESS, VECTOR{x, -0.5, 0.25}) == 0.0, odd(std::floor(x + 0.5)))
            << x;
        EXPECT_EQ(FunctionValue(FUNC_CHESS, VECTOR{x - 0.5, 0, 0}) == 0.0,
                  odd(std::floor((x - 0.5) + 0.5)))
            << x;
    }
}

TEST_F(TextureTest, TextureSpaceOffsetsScalesThenRotates) {
    TestScene t;
    ED_OBJ* o = t.Add(TYPE_SPHERE, VECTOR{10, 0, 0}, VECTOR{1, 1, 1});
    TEX* layer = o->tex;
    // The object's own rotation takes no part.
    o->rot = VECTOR{30, 40, 50};
    // Expected values go through Rotate even at zero angles, so they pick up the same rounding as
    // the result.
    ExpectVector(TextureSpace(layer, o, VECTOR{11, 2, 3}), Rotate(VECTOR{1, 2, 3}, 0, 0, 0));

    // The layer position is added, not subtracted: x is (11 - 10 + 1) / 2 = 1.
    layer->pos = VECTOR{1, 0, 0};
    layer->size = VECTOR{2, 2, 2};
    ExpectVector(TextureSpace(layer, o, VECTOR{11, 2, 3}), Rotate(VECTOR{1, 1, 1.5}, 0, 0, 0));

    // A zero divisor leaves its axis as it is.
    layer->size = VECTOR{0, 4, 0};
    ExpectVector(TextureSpace(layer, o, VECTOR{11, 2, 3}), Rotate(VECTOR{2, 0.5, 3}, 0, 0, 0));

    // Size and position stay as set above, so only the turn is new, and it applies to the already
    // scaled point.
    layer->rot = VECTOR{0, 0, 90};
    ExpectVector(TextureSpace(layer, o, VECTOR{11, 2, 3}), Rotate(VECTOR{2, 0.5, 3}, 0, 0, 90));
}

// Unturned layers take a short way to their rotation, and sizes that are powers of two scale
// by a multiplication: every bit as the full rotation and the division give it, for points
// whose coordinates meet zeros of either sign, infinities and NaNs.
TEST_F(TextureTest, UnturnedLayersGiveTheBitsOfTheFullRotation) {
    TestScene t;
    ED_OBJ* o = t.Add(TYPE_SPHERE, VECTOR{0, 0, 0}, VECTOR{1, 1, 1});
    TEX* layer = o->tex;
    const VECTOR points[] = {
        {1, 2, 3},         {-0.0, 0.0, -0.0}, {0.0, -0.0, 5},          {-1e300, 1e-300, -7},
        {2, INFINITY, -3}, {NAN, 1, 2},       {0.25, -1.5, 0x1p-1073}, {-INFINITY, 0.0, 1e308}};
    const VECTOR angles[] = {{0, 0, 0}, {-0.0, 0, 0}, {0, -0.0, -0.0}, {0, 0, 90}};
    const VECTOR sizes[] = {{1, 1, 1}, {4, 0.5, -2}, {3, 0, 0.06}, {0x1p-1022, 0x1p1023, 8}};
    // The plain division, a zero size leaving its axis unscaled.
    const auto scaled = [](VECTOR v, VECTOR size) {
        const auto one = [](double x, double s) { return s == 0 ? x : x / s; };
        return VECTOR{one(v.x, size.x), one(v.y, size.y), one(v.z, size.z)};
    };
    for (const VECTOR& a : angles) {
        for (const VECTOR& size : sizes) {
            layer->rot = a;
            layer->dist_rot = a;
            layer->size = size;
            layer->dist_size = size;
            for (const VECTOR& p : points) {
                // The steps of each space with the rotation left to Rotate itself.
                const VECTOR turned[2] = {
                    TextureSpace(layer, o, p),
                    Rotate(scaled(VecSub(VecAdd(p, layer->pos), o->pos), size), a.x, a.y, a.z)};
                const VECTOR distorted[2] = {
                    DistortionSpace(layer, p),
                    VecAdd(Rotate(scaled(p, size), a.x, a.y, a.z), layer->dist_pos)};
                for (const VECTOR* pair : {turned, distorted}) {
                    for (int c = 0; c < 3; ++c) {
                        const double got = (&pair[0].x)[c];
                        const double want = (&pair[1].x)[c];
                        EXPECT_EQ(std::isnan(got), std::isnan(want));
                        if (!std::isnan(want)) {
                            EXPECT_EQ(std::signbit(got), std::signbit(want));
                            EXPECT_EQ(got, want);
                        }
                    }
                }
            }
        }
    }
}

TEST_F(TextureTest, OnlyTheFunctionsOfThePointReadIt) {
    for (std::uint16_t code = 0; code < 20; ++code) {
        const bool reads = code >= FUNC_CHESS && code <= FUNC_CHESS1;
        EXPECT_EQ(FunctionReadsPoint(code), reads) << code;
        if (!reads) {
            // One value wherever the point is.
            EXPECT_EQ(FunctionValue(code, VECTOR{0.3, 7, -2}), 1.0) << code;
        }
    }
}

TEST_F(TextureTest, DistortionSpaceScalesRotatesThenOffsets) {
    TestScene t;
    ED_OBJ* o = t.Add(TYPE_SPHERE, VECTOR{10, 0, 0}, VECTOR{1, 1, 1});
    TEX* layer = o->tex;
    // Scaling gives (2 / 2, 3, 4 / 4) = (1, 3, 1), the zero again leaving y alone. The offset
    // comes after the turn, so it is not rotated itself.
    layer->dist_size = VECTOR{2, 0, 4};
    layer->dist_rot = VECTOR{90, 0, 0};
    layer->dist_pos = VECTOR{0.5, 0.25, 0};
    // The scene point itself, not relative to the object.
    VECTOR expected = VecAdd(Rotate(VECTOR{1, 3, 1}, 90, 0, 0), VECTOR{0.5, 0.25, 0});
    ExpectVector(DistortionSpace(layer, VECTOR{2, 3, 4}), expected);
}

TEST_F(TextureTest, EvalTextureUsesTheHeadLayer) {
    TestScene t;
    ED_OBJ* o = t.Add(TYPE_SPHERE, VECTOR{0, 0, 0}, VECTOR{1, 1, 1});
    t.SetStops(o->tex, {{0.0, 0, 0, 0, 0}, {1.0, 255, 255, 255, 255}});
    // A second layer plays no part.
    TEX* second = t.AddLayer(o);
    second->func = FUNC_CHESS;
    t.SetStops(second, {{0.5, 9, 9, 9, 9}});

    const std::uint16_t whiteCodes[] = {FUNC_MONOCHROME, FUNC_DNOISE, FUNC_WAVES};
    for (std::uint16_t code : whiteCodes) {
        o->tex->func = code;
        COL c = EvalTexture(HIT{o, 1, VECTOR{0.6, 0.2, 0.1}, 0});
        EXPECT_EQ(c.r, 255.0) << code;
        EXPECT_EQ(c.a, 255.0) << code;
    }
    o->tex->func = FUNC_STRIPES;
    o->tex->size = VECTOR{2, 2, 2};
    COL c = EvalTexture(HIT{o, 1, VECTOR{2, 0, 0}, 0});
    double v = (std::cos(1.0) + 1) * 0.5;
    EXPECT_EQ(c.g, (1 - v) * 0 + v * 255);
}

TEST_F(TextureTest, Distortion) {
    TestScene t;
    ED_OBJ* o = t.Add(TYPE_SPHERE, VECTOR{1, 0, 0}, VECTOR{1, 1, 1});
    TEX* layer = o->tex;
    t.SetStops(layer, {{0.0, 0, 0, 0, 0}, {1.0, 255, 0, 0, 0}});
    VECTOR point{1.7, 0.2, 0.3};
    VECTOR p = TextureSpace(layer, o, point);
    auto Red = [](double v) { return (1 - v) * 0 + v * 255; };

    struct Case {
        const char* name;
        std::uint16_t func;
        double factor;
        double depth;
        double d;  // the push factor the distortion computes
    } cases[] = {
        {"no distortion", FUNC_STRIPES, 3, 20, 0},
        {"factor 0", FUNC_STRIPES | DIST_NOISE, 0, 20, 0},
        {"noise", FUNC_STRIPES | DIST_NOISE, 2.5, 20, Noise(point) * 2.5},
        {"noise wins over turbulence", FUNC_STRIPES | DIST_NOISE | DIST_TURB, 2.5, 20,
         Noise(point) * 2.5},
        {"turbulence", FUNC_STRIPES | DIST_TURB, 2.5, 7, Turbulence(point, 7) * 2.5},
        {"turbulence with negative depth", FUNC_STRIPES | DIST_TURB, 2.5, -7, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        layer->func = k.func;
        layer->dist_factor = k.factor;
        layer->turb_depth = k.depth;
        VECTOR pushed = VecAdd(p, VecScale(p, k.d));
        COL c = EvalTexture(HIT{o, 1, point, 0});
        EXPECT_EQ(c.r, Red(FunctionValue(FUNC_STRIPES, pushed)));
    }
}

TEST_F(TextureTest, ObjectWithoutLayerIsOpaqueWhiteWithDefaultShading) {
    TestScene t;
    ED_OBJ* o = t.Add(TYPE_SPHERE, VECTOR{0, 0, 0}, VECTOR{1, 1, 1}, /*bare=*/true);
    ASSERT_EQ(o->tex, nullptr);
    COL c = EvalTexture(HIT{o, 1, VECTOR{1, 0, 0}, 0});
    EXPECT_EQ(c.r, 255.0);
    EXPECT_EQ(c.g, 255.0);
    EXPECT_EQ(c.b, 255.0);
    EXPECT_EQ(c.a, 0.0);
    const TEX* layer = HeadLayer(o);
    ASSERT_NE(layer, nullptr);
    TEX defaults{};
    SetTexDefaults(&defaults);
    EXPECT_EQ(layer->func, defaults.func);
    EXPECT_EQ(layer->ambient, defaults.ambient);
    EXPECT_EQ(layer->diffuse, defaults.diffuse);
    EXPECT_EQ(layer->wideness, defaults.wideness);
    EXPECT_EQ(layer->phong, defaults.phong);
    EXPECT_EQ(layer->ph_wide, defaults.ph_wide);
    EXPECT_EQ(layer->reflection, defaults.reflection);
}

TEST_F(TextureTest, WavesNormal) {
    // No ripple where the sine is 0.
    ExpectVector(WavesNormal(VECTOR{0, 0, 0}, VECTOR{0, 3, 4}), VECTOR{0, 0.6, 0.8});
    VECTOR p{0.3, 0.1, 0.2};
    VECTOR n{0, 1, 0};
    // For this p the length is about 0.374, the sine about 0.711 and s about 0.142. The constant
    // must keep these exact digits for the comparison to hold.
    double s = std::sin(std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z) * 6.2831854) * 0.2;
    ExpectVector(WavesNormal(p, n), Normalize(VecAdd(VecScale(DNoise(p), s), n)));
    VECTOR w = WavesNormal(p, n);
    // Normalizing rounds each component, so the squared length may miss 1 by a few last bits.
    EXPECT_NEAR(w.x * w.x + w.y * w.y + w.z * w.z, 1.0, 1e-15);
}

}  // namespace
