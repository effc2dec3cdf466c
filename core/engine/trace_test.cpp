#include "core/engine/trace.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>

#include "core/engine/engine_test_support.h"
#include "core/engine/noise.h"
#include "core/engine/object_index.h"
#include "core/engine/shading.h"

namespace {

const RAY ALONG_Z{{0, 0, -10}, {0, 0, 1}};

void ExpectColour(VECTOR actual, VECTOR expected) {
    EXPECT_EQ(actual.x, expected.x);
    EXPECT_EQ(actual.y, expected.y);
    EXPECT_EQ(actual.z, expected.z);
}

// The light arriving straight along the normal (angle 0) of a white surface with the default
// layer: diffuse 0.8 * (cos 0 + 1) * 0.5 * k / d per unit of 255 * 255, highlight 0.25 * 255.
double Diffuse(double k, double d) { return 255.0 * 255.0 * (0.8 * (1.0 + 1) * 0.5 * k / d); }
const double PHONG = 255 * (0.25 * (1.0 + 1) * 0.5);

class TraceTest : public testing::Test {
  protected:
    void SetUp() override { FillLattice(); }
    // A white unit sphere at the origin, seen at (0, 0, -1) with the normal (0, 0, -1).
    ED_OBJ* Ball() { return t.Add(TYPE_SPHERE, {0, 0, 0}, {1, 0, 0}); }
    TestScene t;
};

TEST_F(TraceTest, NothingHitIsBlack) {
    ExpectColour(Trace(ALONG_Z, 0, {t.scene}), VECTOR{0, 0, 0});
    t.Add(TYPE_SPHERE, {50, 0, 0}, {1, 0, 0});
    ExpectColour(Trace(ALONG_Z, 0, {t.scene}), VECTOR{0, 0, 0});
}

TEST_F(TraceTest, AmbientOnly) {
    Ball();
    ExpectColour(Trace(ALONG_Z, 0, {t.scene}), VECTOR{51, 51, 51});
}

TEST_F(TraceTest, LightAlongTheNormal) {
    Ball();
    t.AddLight({0, 0, -101}, 255, 255, 255);
    VECTOR c = Trace(ALONG_Z, 0, {t.scene});
    // 51 ambient + 520.2 diffuse + 63.75 highlight, unclamped.
    EXPECT_EQ(c.x, 0.2 * 255 + (0 + Diffuse(1.0, 100) + PHONG));
    EXPECT_NEAR(c.x, 51 + 520.2 + 63.75, 1e-9);
    EXPECT_EQ(c.y, c.x);
    EXPECT_EQ(c.z, c.x);
}

TEST_F(TraceTest, LightColourAndSurfaceColourMultiply) {
    ED_OBJ* ball = Ball();
    t.SetStops(ball->tex, {{0.5, 255, 128, 0, 0}});
    t.AddLight({0, 0, -101}, 100, 255, 255);
    VECTOR c = Trace(ALONG_Z, 0, {t.scene});
    double f = 0.8 * (1.0 + 1) * 0.5 * 1.0 / 100;
    double p = 0.25 * (1.0 + 1) * 0.5;
    EXPECT_EQ(c.x, 0.2 * 255 + (100 * 255 * f + 100 * p));
    EXPECT_EQ(c.y, 0.2 * 128 + (255 * 128 * f + 255 * p));
    EXPECT_EQ(c.z, 0.2 * 0 + (255 * 0 * f + 255 * p));
}

TEST_F(TraceTest, LightBehindTheSurfaceGivesNothing) {
    Ball();
    t.AddLight({0, 0, 50}, 255, 255, 255);
    ExpectColour(Trace(ALONG_Z, 0, {t.scene}), VECTOR{51, 51, 51});
}

TEST_F(TraceTest, APlaneIsSeenFromInsideWhenItsRecordHoldsTheDistance) {
    // A plane has no far root: its normal turns when the t_far its record holds (a file's
    // value) equals the hit's distance, and then the light in front of it no longer reaches it.
    ED_OBJ* wall = t.Add(TYPE_PLANE, {0, 0, 0}, {0, 0, -1});
    t.AddLight({0, 0, -101}, 255, 255, 255);
    wall->t_far = 0;
    const VECTOR lit = Trace(ALONG_Z, 0, {t.scene});
    EXPECT_GT(lit.x, 51);
    wall->t_far = 10;
    ExpectColour(Trace(ALONG_Z, 0, {t.scene}), VECTOR{51, 51, 51});
    EXPECT_EQ(wall->t_far, 10);
}

TEST_F(TraceTest, LightsWithoutColourGiveNoLight) {
    Ball();
    ED_OBJ* noStop = t.AddLight({0, 0, -101}, 255, 255, 255);
    t.SetStops(noStop->tex, {});
    ED_OBJ* noLayer = t.AddLight({0, 0, -101}, 255, 255, 255);
    ReleaseTextureList(t.alloc, &noLayer->tex);
    ExpectColour(Trace(ALONG_Z, 0, {t.scene}), VECTOR{51, 51, 51});
}

TEST_F(TraceTest, Blockers) {
    Ball();
    t.AddLight({0, 0, -101}, 255, 255, 255);
    // A plane between surface and light, behind the camera.
    ED_OBJ* blocker = t.Add(TYPE_PLANE, {0, 0, -50}, {0, 0, 1});
    ExpectColour(Trace(ALONG_Z, 0, {t.scene}), VECTOR{51, 51, 51});
    // Transparency 128 scales the diffuse part by 128/255 and leaves the highlight alone.
    t.SetStops(blocker->tex, {{0.5, 255, 255, 255, 128}});
    VECTOR c = Trace(ALONG_Z, 0, {t.scene});
    EXPECT_EQ(c.x, 0.2 * 255 + (0 + Diffuse(1.0 * (128 * 0.00392156862745098), 100) + PHONG));
    EXPECT_NEAR(c.x, 51 + 520.2 * 128 / 255 + 63.75, 1e-9);
}

TEST_F(TraceTest, TransparentSurfaceShowsWhatLiesBehind) {
    ED_OBJ* ball = Ball();
    ED_OBJ* wall = t.Add(TYPE_PLANE, {0, 0, 5}, {0, 0, -1});
    t.SetStops(wall->tex, {{0.5, 255, 0, 0, 0}});
    // Opaque: the wall stays hidden.
    ExpectColour(Trace(ALONG_Z, 0, {t.scene}), VECTOR{51, 51, 51});
    // Fully transparent: both walls of the ball let the red wall through.
    t.SetStops(ball->tex, {{0.5, 255, 255, 255, 255}});
    VECTOR c = Trace(ALONG_Z, 0, {t.scene});
    EXPECT_NEAR(c.x, 51, 1e-12);
    EXPECT_NEAR(c.y, 0, 1e-12);
    EXPECT_NEAR(c.z, 0, 1e-12);
    // A fully transparent pane that is half a mirror: the red wall behind it plus half of the
    // blue wall the reflected ray meets (255 * 0.00392156862745098 is exactly 1).
    TestScene m;
    ED_OBJ* glassPane = m.Add(TYPE_PLANE, {0, 0, 0}, {0, 0, -1});
    m.SetStops(glassPane->tex, {{0.5, 255, 255, 255, 255}});
    glassPane->tex->reflection = 0.5;
    ED_OBJ* redWall = m.Add(TYPE_PLANE, {0, 0, 5}, {0, 0, -1});
    m.SetStops(redWall->tex, {{0.5, 255, 0, 0, 0}});
    ED_OBJ* blueWall = m.Add(TYPE_PLANE, {0, 0, -15}, {0, 0, 1});
    m.SetStops(blueWall->tex, {{0.5, 0, 0, 255, 0}});
    VECTOR g = Trace(ALONG_Z, 0, {m.scene});
    EXPECT_EQ(g.x, 51);
    EXPECT_EQ(g.y, 0);
    EXPECT_EQ(g.z, 0.5 * 51);
    // Half transparent, seen through one wall of a plane.
    TestScene u;
    ED_OBJ* pane = u.Add(TYPE_PLANE, {0, 0, 0}, {0, 0, -1});
    u.SetStops(pane->tex, {{0.5, 255, 255, 255, 51}});
    ED_OBJ* back = u.Add(TYPE_PLANE, {0, 0, 5}, {0, 0, -1});
    u.SetStops(back->tex, {{0.5, 255, 0, 0, 0}});
    double alpha = 51 * 0.00392156862745098;
    VECTOR h = Trace(ALONG_Z, 0, {u.scene});
    EXPECT_EQ(h.x, 51 * (1 - alpha) + 51 * alpha);
    EXPECT_EQ(h.y, 51 * (1 - alpha) + 0 * alpha);
}

TEST_F(TraceTest, NineReflectionsBetweenTwoMirrors) {
    ED_OBJ* front = t.Add(TYPE_PLANE, {0, 0, 10}, {0, 0, -1});
    ED_OBJ* back = t.Add(TYPE_PLANE, {0, 0, -20}, {0, 0, 1});
    front->tex->reflection = 1;
    back->tex->reflection = 1;
    // The primary hit and nine reflections add 51 each; the tenth reflected ray is black.
    ExpectColour(Trace(ALONG_Z, 0, {t.scene}), VECTOR{510, 510, 510});
    ExpectColour(Trace(ALONG_Z, 9, {t.scene}), VECTOR{51, 51, 51});
    ExpectColour(Trace(ALONG_Z, MAX_DEPTH, {t.scene}), VECTOR{0, 0, 0});
    ExpectColour(Trace(ALONG_Z, MAX_DEPTH + 5, {t.scene}), VECTOR{0, 0, 0});
    // The share of the reflection is added to the local colour, not taken from it.
    front->tex->reflection = 0.5;
    back->tex->reflection = 0;
    ExpectColour(Trace(ALONG_Z, 0, {t.scene}), VECTOR{51 + 0.5 * 51, 51 + 0.5 * 51, 51 + 0.5 * 51});
}

TEST_F(TraceTest, InsideOfAHollowSphereIsLitFromTheCentre) {
    t.Add(TYPE_SPHERE, {0, 0, 0}, {10, 0, 0});
    t.AddLight({0, 0, 0}, 255, 255, 255);
    // The far root is hit; the normal turns toward the centre and the light.
    VECTOR c = Trace(RAY{{0, 0, 0}, {0, 0, 1}}, 0, {t.scene});
    EXPECT_EQ(c.x, 0.2 * 255 + (0 + Diffuse(1.0, 10) + PHONG));
}

TEST_F(TraceTest, CavityWallIsLitFromTheOpening) {
    ED_OBJ* a = t.Add(TYPE_SPHERE, {0, 0, 10}, {2, 0, 0});
    t.AddOperand(a, TYPE_SPHERE | OP_AND_NOT, {0, 0, 8}, {1, 0, 0});
    t.AddLight({0, 0, -91}, 255, 255, 255);
    // The wall at (0, 0, 9) faces the camera once turned; the light comes through the hole.
    VECTOR c = Trace(RAY{{0, 0, 0}, {0, 0, 1}}, 0, {t.scene});
    EXPECT_EQ(c.x, 0.2 * 255 + (0 + Diffuse(1.0, 100) + PHONG));
}

TEST_F(TraceTest, ObjectWithoutLayerIsShadedAsDefault) {
    ED_OBJ* bare = t.Add(TYPE_SPHERE, {0, 0, 0}, {1, 0, 0}, /*bare=*/true);
    ASSERT_EQ(bare->tex, nullptr);
    t.AddLight({0, 0, -101}, 255, 255, 255);
    VECTOR c = Trace(ALONG_Z, 0, {t.scene});
    EXPECT_EQ(c.x, 0.2 * 255 + (0 + Diffuse(1.0, 100) + PHONG));
}

TEST_F(TraceTest, OnlyTheHeadLayerShades) {
    ED_OBJ* ball = Ball();
    TEX* second = t.AddLayer(ball);
    second->ambient = 1;
    second->reflection = 1;
    t.SetStops(second, {{0.5, 0, 0, 0, 255}});
    ExpectColour(Trace(ALONG_Z, 0, {t.scene}), VECTOR{51, 51, 51});
}

TEST_F(TraceTest, CountsEveryRayFollowed) {
    struct Case {
        const char* name;
        void (*build)(TestScene&);
        long long rays;
    } cases[] = {
        {"miss", [](TestScene&) {}, 1},
        {"ball, no light",
         [](TestScene& s) {
             s.Add(TYPE_SPHERE, {0, 0, 0}, {1, 0, 0});
         },
         1},
        {"ball and a light",
         [](TestScene& s) {
             s.Add(TYPE_SPHERE, {0, 0, 0}, {1, 0, 0});
             s.AddLight({0, 0, -101}, 255, 255, 255);
         },
         2},
        // A light turned away is not tested.
        {"light behind",
         [](TestScene& s) {
             s.Add(TYPE_SPHERE, {0, 0, 0}, {1, 0, 0});
             s.AddLight({0, 0, 50}, 255, 255, 255);
         },
         1},
        {"light through a pane",
         [](TestScene& s) {
             s.Add(TYPE_SPHERE, {0, 0, 0}, {1, 0, 0});
             s.AddLight({0, 0, -101}, 255, 255, 255);
             ED_OBJ* pane = s.Add(TYPE_PLANE, {0, 0, -50}, {0, 0, 1});
             s.SetStops(pane->tex, {{0.5, 255, 255, 255, 128}});
         },
         3},
        {"two mirrors",
         [](TestScene& s) {
             s.Add(TYPE_PLANE, {0, 0, 10}, {0, 0, -1})->tex->reflection = 1;
             s.Add(TYPE_PLANE, {0, 0, -20}, {0, 0, 1})->tex->reflection = 1;
         },
         10},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        TestScene s;
        k.build(s);
        long long rays = 0;
        VECTOR counted = Trace(ALONG_Z, 0, {s.scene, nullptr, {}, &rays});
        EXPECT_EQ(rays, k.rays);
        ExpectColour(counted, Trace(ALONG_Z, 0, {s.scene}));
    }
}

// A transparent ball holding an opaque one, lit from very far away: the shadow rays from the
// inner ball cross the outer wall and must reach the light, not loop on one root.
TEST_F(TraceTest, FarLightThroughAGlassWallEndsEveryRay) {
    for (double far : {1e160, 1e200, 1e300}) {
        TestScene glass;
        ED_OBJ* shell = glass.Add(TYPE_SPHERE, {0, 0, 0}, {20, 0, 0});
        shell->tex->cols->a = 128;
        glass.Add(TYPE_SPHERE, {0, 0, 0}, {5, 0, 0});
        glass.AddLight({far, far, -far}, 255, 255, 255);
        glass.scene->cam_pos = VECTOR{0, 0, -100};
        for (int y = 0; y < 12; ++y) {
            for (int x = 0; x < 16; ++x) {
                VECTOR c = Trace(CameraRay(x, y, 16, glass.scene), 0, {glass.scene});
                EXPECT_FALSE(std::isnan(c.x)) << far << " at " << x << ", " << y;
            }
        }
        // Where the glass faces the light, the light's highlight shows: a direction towards
        // it was found, though the squared distance overflows.
        VECTOR facing = VecScale(Normalize(VECTOR{1, 1, -1}), 20);
        RAY towards{glass.scene->cam_pos, Normalize(VecSub(facing, glass.scene->cam_pos))};
        VECTOR lit = Trace(towards, 0, {glass.scene});
        glass.scene->lights->tex->cols->r = 0;
        VECTOR unlit = Trace(towards, 0, {glass.scene});
        EXPECT_GT(lit.x, unlit.x + 10) << far;
    }
}

// A ray that does not move (here one without a direction, inside a glass ball) meets the same
// wall again at every step. Both the shadow path and the view ray give up after a bounded
// number of crossings: the light counts as blocked and what lies behind as black.
TEST_F(TraceTest, ARayThatNeverAdvancesEnds) {
    ED_OBJ* shell = Ball();
    shell->tex->cols->a = 128;
    t.AddLight({0, 0, -5}, 255, 255, 255);
    const RAY stuck{{0, 0, 0}, {0, 0, 0}};
    SHADOW sh = LightPath(stuck, VECTOR{0, 0, -5}, {t.scene});
    EXPECT_EQ(sh.blocker, shell);
    VECTOR c = Trace(stuck, 0, {t.scene});
    // Ambient 51 kept at half strength by every crossing: what is left is all but nothing.
    EXPECT_GE(c.x, 51 * 0.5);
    EXPECT_LT(c.x, 51);
}

// The same ray in a glass ball that is also a mirror: every surface it meets sends it both
// through (one crossing more) and back (one reflection more), so the rays would branch into
// some 256^10 before either bound ends them. The budget of the primary ray ends the trace
// once it has followed MAX_RAYS rays, shadow rays included; lit or not, the colour is finite.
TEST_F(TraceTest, ARayThatBranchesWithoutEndStopsAtTheBudget) {
    ED_OBJ* shell = Ball();
    shell->tex->cols->a = 128;
    shell->tex->reflection = 0.5;
    const RAY stuck{{0, 0, 0}, {0, 0, 0}};
    for (const bool lit : {false, true}) {
        if (lit) {
            t.AddLight({0, 0, -5}, 255, 255, 255);
        }
        long long rays = 0;
        const VECTOR c = Trace(stuck, 0, {t.scene, nullptr, {}, &rays});
        EXPECT_EQ(rays, MAX_RAYS) << lit;
        EXPECT_TRUE(std::isfinite(c.x)) << lit;
        EXPECT_GE(c.x, 51 * 0.5) << lit;
    }
}

}  // namespace

namespace {

TEST(OpaqueSceneTest, OnlyOpaqueObjectsWithoutOperandsQualify) {
    constexpr double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* name;
        std::function<void(TestScene&, ED_OBJ*)> change;
        bool opaque;
    } cases[] = {
        {"default layers", [](TestScene&, ED_OBJ*) {}, true},
        {"no layer", [](TestScene&, ED_OBJ* o) { o->tex = nullptr; }, true},
        {"a layer without stops", [](TestScene& t, ED_OBJ* o) { t.SetStops(o->tex, {}); }, true},
        {"opaque stops",
         [](TestScene& t, ED_OBJ* o) {
             t.SetStops(o->tex, {{0.0, 9, 9, 9, 0}, {1.0, 200, 0, 0, -0.0}});
         },
         true},
        {"a transparent stop",
         [](TestScene& t, ED_OBJ* o) {
             t.SetStops(o->tex, {{0.0, 9, 9, 9, 0}, {1.0, 200, 0, 0, 1}});
         },
         false},
        // Stops at infinite positions can mix to a transparency that is not a number.
        {"a stop at an infinite position",
         [](TestScene& t, ED_OBJ* o) {
             t.SetStops(o->tex, {{-inf, 9, 9, 9, 0}, {inf, 200, 0, 0, 0}});
         },
         false},
        // Only the head layer shades.
        {"a transparent second layer",
         [](TestScene& t, ED_OBJ* o) {
             t.SetStops(t.AddLayer(o), {{0.5, 1, 1, 1, 128}});
         },
         true},
        {"an operand",
         [](TestScene& t, ED_OBJ* o) {
             t.AddOperand(o, TYPE_SPHERE | OP_AND, {0, 0, 0}, {1, 0, 0});
         },
         false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        TestScene t;
        t.Add(TYPE_PLANE, {0, -1, 0}, {0, 1, 0});
        ED_OBJ* second = t.Add(TYPE_SPHERE, {0, 0, 0}, {1, 0, 0});
        TEX* const layers = second->tex;
        k.change(t, second);
        EXPECT_EQ(OpaqueWithoutOperands(t.scene->objects), k.opaque);
        EXPECT_EQ(OpaqueWithoutOperands(ObjectsByPosition(t.scene->objects), 4), k.opaque);
        second->tex = layers;  // a case that takes the layers away leaves them to be released
    }
    EXPECT_TRUE(OpaqueWithoutOperands(nullptr));
}

// A table long enough to be checked on several threads: one object that is not opaque, first,
// in the middle, last or nowhere, decides it on every thread count.
TEST(OpaqueSceneTest, ATableOfManyObjectsGivesTheSameAnswerOnEveryThreadCount) {
    TestScene t;
    ED_OBJ* clear = t.Add(TYPE_SPHERE, {0, 0, 0}, {1, 0, 0});
    t.SetStops(clear->tex, {{0.0, 9, 9, 9, 255}});
    const ED_OBJ* opaque = t.Add(TYPE_SPHERE, {3, 0, 0}, {1, 0, 0});
    const std::size_t size = 5 * OPAQUE_CHUNK_LEAST + 17;
    for (const std::size_t at : {std::size_t{0}, size / 2, size - 1, size}) {
        std::vector<const ED_OBJ*> objects(size, opaque);
        if (at < size) objects[at] = clear;
        for (const int threads : {1, 2, 3, 16}) {
            EXPECT_EQ(OpaqueWithoutOperands(objects, threads), at == size)
                << "not opaque at " << at << ", " << threads << " threads";
        }
    }
}

// In a scene of opaque objects without operands, shadow rays that stop at the first blocker
// give every pixel the bits of the full search, through the index and without it.
TEST(OpaqueSceneTest, ShadowRaysStoppingAtAnyBlockerKeepEveryBit) {
    FillLattice();
    TestScene t;
    t.Add(TYPE_PLANE, {0, -1, 0}, {0, 1, 0});
    for (int n = 0; n < 40; ++n) {
        ED_OBJ* ball =
            t.Add(TYPE_SPHERE, {-6.0 + 0.3 * n, -0.5 + 0.05 * (n % 7), 4.0 + 0.2 * (n % 9)},
                  {0.2 + 0.01 * (n % 5), 0, 0});
        ball->tex->reflection = n % 3 == 0 ? 0.5 : 0.0;
    }
    t.Add(TYPE_TUBE, {0, 2, 8}, {0, 0.5, 0.3});
    QUADRIC* bowl =
        t.AddQuadric(t.Add(TYPE_QUADRIC, {2, 0, 6}, {1, 1, 1}), {1, 0, 1, 0, 0, 0, 0, 0.5, 0, -1});
    ASSERT_NE(bowl, nullptr);
    t.AddLight({-10, 20, -5}, 255, 255, 255);
    t.AddLight({0.0, -0.5, 5.0}, 100, 50, 25);  // among the balls: blocked often, at any distance
    ASSERT_TRUE(OpaqueWithoutOperands(t.scene->objects));
    const ObjectIndex index(t.scene->objects);
    const SceneTracer tracer(t.scene, &index);
    ASSERT_TRUE(tracer.context().opaqueObjects);
    TraceContext plainOpaque{t.scene};
    plainOpaque.opaqueObjects = true;
    int lit = 0;
    for (int j = 0; j < 40; ++j) {
        for (int i = 0; i < 60; ++i) {
            const RAY ray = CameraRay(i - 30, 20 - j, 60, t.scene);
            const VECTOR full = Trace(ray, 0, {t.scene});
            const TraceContext* quickContexts[] = {&tracer.context(), &plainOpaque};
            for (const TraceContext* c : quickContexts) {
                const VECTOR quick = Trace(ray, 0, *c);
                ASSERT_EQ(std::memcmp(&quick, &full, sizeof full), 0) << i << ", " << j;
            }
            lit += full.x > 52 ? 1 : 0;
        }
    }
    // Lit and shadowed points both: the comparison is over shadows, not over one colour.
    EXPECT_GT(lit, 100);
    EXPECT_LT(lit, 40 * 60);
}

}  // namespace
