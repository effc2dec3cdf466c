#include "core/engine/shading.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/engine/engine_test_support.h"
#include "core/engine/noise.h"
#include "core/engine/texture.h"

namespace {

TEST(ShadingTest, GeometricNormals) {
    FillLattice();
    TestScene t;
    ED_OBJ* sphere = t.Add(TYPE_SPHERE, {1, 1, 1}, {2, 0, 0});
    ExpectVector(SurfaceNormal(HIT{sphere, 1, {1, 1, 3}, 0}), VECTOR{0, 0, 1});
    ED_OBJ* plane = t.Add(TYPE_PLANE, {0, 0, 5}, {0, 3, 4});
    ExpectVector(SurfaceNormal(HIT{plane, 1, {7, 7, 7}, 0}), VECTOR{0, 0.6, 0.8});
    // The tube's normal has no X component.
    ED_OBJ* tube = t.Add(TYPE_TUBE, {0, 0, 0}, {9, 1, 2});
    ExpectVector(SurfaceNormal(HIT{tube, 1, {5, 0, 2}, 0}), VECTOR{0, 0, 1});
    ExpectVector(SurfaceNormal(HIT{tube, 1, {5, 0.6, 1.6}, 0}),
                 Normalize(VECTOR{0, 2 * 0.6, 2 * 1.6 / 4}));
    // Quadric: 2 M V + 4 G, the linear terms with +4. The unit sphere around (1, 0, 0) written
    // with g = 1: at (1, 1, 0) its gradient is (0, 2, 0), the normal it gets is (6, 2, 0).
    ED_OBJ* quadric = t.Add(TYPE_QUADRIC, {0, 0, 0}, {1, 1, 1});
    t.AddQuadric(quadric, {1, 1, 1, 0, 0, 0, 1, 0, 0, 0});
    ExpectVector(SurfaceNormal(HIT{quadric, 1, {1, 1, 0}, 0}), Normalize(VECTOR{2 + 4, 2, 0}));
    t.AddQuadric(quadric, {1, 2, 3, 0.5, 0.25, 0.125, 0, 0, 0, -1});
    VECTOR v{0.3, 0.4, 0.5};
    ExpectVector(SurfaceNormal(HIT{quadric, 1, v, 0}),
                 Normalize(VECTOR{2 * (1 * 0.3 + 0.5 * 0.4 + 0.125 * 0.5),
                                  2 * (2 * 0.4 + 0.5 * 0.3 + 0.25 * 0.5),
                                  2 * (3 * 0.5 + 0.25 * 0.4 + 0.125 * 0.3)}));
    // Anything else has no normal.
    ED_OBJ* foreign = t.Add(TYPE_LIGHT, {0, 0, 0}, {1, 1, 1});
    ExpectVector(SurfaceNormal(HIT{foreign, 1, {1, 0, 0}, 0}), VECTOR{0, 0, 0});
}

TEST(ShadingTest, NormalModifiers) {
    FillLattice();
    TestScene t;
    ED_OBJ* sphere = t.Add(TYPE_SPHERE, {0, 0, 0}, {2, 0, 0});
    VECTOR x{0.4, 1.2, 1.5};
    VECTOR n = Normalize(x);
    sphere->tex->size = VECTOR{0.5, 0.5, 0.5};
    VECTOR p = TextureSpace(sphere->tex, sphere, x);
    // "DNoise" replaces the normal by the noise vector as it comes.
    sphere->tex->func = FUNC_DNOISE;
    ExpectVector(SurfaceNormal(HIT{sphere, 1, x, 0}), DNoise(p));
    sphere->tex->func = FUNC_WAVES;
    ExpectVector(SurfaceNormal(HIT{sphere, 1, x, 0}), WavesNormal(p, n));
    // Distortion never applies to the normal modifiers; the flag bits are masked off.
    sphere->tex->func = FUNC_WAVES | DIST_NOISE | 0x4000;
    ExpectVector(SurfaceNormal(HIT{sphere, 1, x, 0}), WavesNormal(p, n));
    sphere->tex->func = FUNC_CHESS;
    ExpectVector(SurfaceNormal(HIT{sphere, 1, x, 0}), n);
}

TEST(ShadingTest, LightStraightAlongASlantedNormal) {
    TestScene t;
    ED_OBJ* plane = t.Add(TYPE_PLANE, {0, 0, 0}, {1, 1, 1});
    t.AddLight({1, 1, 1}, 255, 255, 255);
    VECTOR n = Normalize(VECTOR{1, 1, 1});
    VECTOR toL = Normalize(VECTOR{1, 1, 1});
    // The cosine of the light angle rounds beyond 1; the light still arrives at angle 0.
    ASSERT_GT(toL.x * n.x + toL.y * n.y + toL.z * n.z, 1.0);
    COL s{nullptr, nullptr, 0, 0.5, 255, 255, 255, 0};
    VECTOR lit = Illuminate(s, n, HIT{plane, 1, {0, 0, 0}, 0}, {t.scene});
    double d = std::sqrt(3.0);
    double f = 0.8 * (std::cos(0.0 / 0.5) + 1) * 0.5 * 1.0 / d;
    double p = 0.25 * (std::cos(0.0 / 0.06) + 1) * 0.5;
    ExpectVector(lit,
                 VECTOR{255 * 255 * f + 255 * p, 255 * 255 * f + 255 * p, 255 * 255 * f + 255 * p});
}

TEST(ShadingTest, LightPathThroughTransparentPlanes) {
    TestScene t;
    VECTOR x{0, 0, 0};
    RAY toLight{x, {0, 0, 1}};
    VECTOR lightPos{0, 0, 100};
    // Nothing between: the path is the distance.
    SHADOW open = LightPath(toLight, lightPos, {t.scene});
    EXPECT_EQ(open.blocker, nullptr);
    EXPECT_EQ(open.d, 100);
    EXPECT_EQ(open.k, 1.0);

    ED_OBJ* first = t.Add(TYPE_PLANE, {0, 0, 30}, {0, 0, 1});
    ED_OBJ* second = t.Add(TYPE_PLANE, {0, 0, 60}, {0, 0, 1});
    t.SetStops(first->tex, {{0.5, 255, 255, 255, 128}});
    t.SetStops(second->tex, {{0.5, 255, 255, 255, 51}});
    SHADOW through = LightPath(toLight, lightPos, {t.scene});
    EXPECT_EQ(through.blocker, nullptr);
    EXPECT_EQ(through.d, 100);
    EXPECT_EQ(through.k, (51 * 0.00392156862745098) * (128 * 0.00392156862745098));

    // One opaque object anywhere on the way blocks.
    t.SetStops(second->tex, {{0.5, 255, 255, 255, 0}});
    SHADOW blocked = LightPath(toLight, lightPos, {t.scene});
    EXPECT_EQ(blocked.blocker, second);
    // A blocker at exactly the light's distance blocks; one beyond it does not.
    SHADOW atLight = LightPath(toLight, VECTOR{0, 0, 60}, {t.scene});
    EXPECT_EQ(atLight.blocker, second);
    SHADOW before = LightPath(toLight, VECTOR{0, 0, 59}, {t.scene});
    EXPECT_EQ(before.blocker, nullptr);
}

}  // namespace
