// The sample scenes traced at 320 x 200 against a plain re-reading of the shading rules:
// nearest roots over the object list, ambient plus the lights with their shadows through
// transparent objects, transmitted and reflected rays. The re-reading is written in its own
// shape (generic quadratics, a loop for the shadow path) and compared with a tolerance; pixels
// whose rays meet an object with boolean operands are left to the nearest-hit tests.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "core/engine/noise.h"
#include "core/engine/texture.h"
#include "core/engine/trace.h"
#include "core/scene/record_list.h"
#include "core/scene/scene_file.h"

namespace {

double Dot(VECTOR a, VECTOR b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
VECTOR At(RAY r, double t) { return VecAdd(r.o, VecScale(r.d, t)); }

// The roots of one object along the ray, and which of them the object calls its far one.
struct Roots {
    int count = 0;
    double t[2] = {0, 0};
    int far = -1;  // index of the far root, -1 for a plane
};

Roots Solve(double a, double b, double c, bool nearIsSmaller) {
    Roots r;
    if (a == 0) {
        if (b == 0) return r;
        r.count = 1;
        r.t[0] = -c / b;
        r.far = 0;
        return r;
    }
    double disc = b * b - 4 * a * c;
    if (disc < 0) return r;
    r.count = 2;
    r.t[0] = (-b - std::sqrt(disc)) / (2 * a);
    r.t[1] = (-b + std::sqrt(disc)) / (2 * a);
    // The far root is (sqrt(disc) - B) / 2A, whatever its size.
    r.far = nearIsSmaller || a > 0 ? 1 : 0;
    return r;
}

// The quadratic a t^2 + b t + c read off the surface function f at t = -1, 0, 1.
template <class F>
Roots Sampled(F f) {
    double c = f(0.0);
    double fp = f(1.0);
    double fm = f(-1.0);
    return Solve((fp + fm) / 2 - c, (fp - fm) / 2, c, false);
}

Roots ObjectRoots(RAY ray, const ED_OBJ* o) {
    VECTOR p = o->pos;
    switch (TypeCode(o->type)) {
        case TYPE_SPHERE: {
            // |O + t D - P|^2 = r^2 with |D| = 1.
            double r = o->size.x;
            VECTOR w = VecSub(ray.o, p);
            return Solve(1, 2 * Dot(ray.d, w), Dot(w, w) - r * r, true);
        }
        case TYPE_PLANE: {
            Roots r;
            double den = Dot(ray.d, o->size);
            if (den == 0) return r;
            r.count = 1;
            r.t[0] = Dot(VecSub(p, ray.o), o->size) / den;
            return r;
        }
        case TYPE_TUBE: {
            double ry = o->size.y;
            double rz = o->size.z;
            if (ry == 0 || rz == 0) return Roots{};
            VECTOR w = VecSub(ray.o, p);
            double a = ray.d.y * ray.d.y / (ry * ry) + ray.d.z * ray.d.z / (rz * rz);
            double b = 2 * (w.y * ray.d.y / (ry * ry) + w.z * ray.d.z / (rz * rz));
            double c = w.y * w.y / (ry * ry) + w.z * w.z / (rz * rz) - 1;
            return Solve(a, b, c, false);
        }
        case TYPE_QUADRIC: {
            const QUADRIC* q = o->quadric;
            if (q == nullptr) return Roots{};
            return Sampled([&](double t) {
                VECTOR v = VecSub(At(ray, t), p);
                return q->a * v.x * v.x + q->b * v.y * v.y + q->c * v.z * v.z +
                       2 * (q->d * v.x * v.y + q->e * v.y * v.z + q->f * v.x * v.z) -
                       2 * (q->g * v.x + q->h * v.y + q->j * v.z) + q->k;
            });
        }
        default:
            return Roots{};
    }
}

struct RefHit {
    ED_OBJ* object = nullptr;
    double t = MAX_DIST;
    bool farRoot = false;
};

// The nearest root in (MIN_DIST, MAX_DIST); empty when an object with operands has a root
// there (the boolean rules are not re-read here).
std::optional<RefHit> Nearest(RAY ray, ED_OBJ* list) {
    RefHit best;
    for (ED_OBJ* o = list; o != nullptr; o = o->next) {
        Roots r = ObjectRoots(ray, o);
        for (int i = 0; i < r.count; ++i) {
            double t = r.t[i];
            if (t <= MIN_DIST || t >= MAX_DIST) continue;
            if (o->operands != nullptr) return std::nullopt;
            if (t < best.t) best = RefHit{o, t, i == r.far};
        }
    }
    return best;
}

VECTOR Normal(const ED_OBJ* o, VECTOR x) {
    VECTOR v = VecSub(x, o->pos);
    VECTOR n{0, 0, 0};
    switch (TypeCode(o->type)) {
        case TYPE_SPHERE:
            n = v;
            break;
        case TYPE_PLANE:
            n = o->size;
            break;
        case TYPE_TUBE:
            n = VECTOR{0, 2 * v.y / (o->size.y * o->size.y), 2 * v.z / (o->size.z * o->size.z)};
            break;
        case TYPE_QUADRIC: {
            // 2 M V with the linear terms entering as +4 G.
            const QUADRIC* q = o->quadric;
            n = VECTOR{2 * (q->a * v.x + q->d * v.y + q->f * v.z) + 4 * q->g,
                       2 * (q->d * v.x + q->b * v.y + q->e * v.z) + 4 * q->h,
                       2 * (q->f * v.x + q->e * v.y + q->c * v.z) + 4 * q->j};
            break;
        }
    }
    n = VecScale(n, 1 / std::sqrt(Dot(n, n)));
    const TEX* layer = HeadLayer(o);
    if (FuncCode(layer->func) == FUNC_DNOISE) return DNoise(TextureSpace(layer, o, x));
    if (FuncCode(layer->func) == FUNC_WAVES) return WavesNormal(TextureSpace(layer, o, x), n);
    return n;
}

// The light arriving at x from the light: transmission and path length, or blocked by an
// opaque object. A path that meets an object with operands sets *unsupported.
struct Arrival {
    bool blocked = false;
    double k = 1;
    double d = 0;
};

Arrival Shadow(VECTOR x, VECTOR u, VECTOR lightPos, ED_OBJ* objects, bool* unsupported) {
    Arrival a;
    VECTOR from = x;
    for (int step = 0; step < 1000; ++step) {
        VECTOR rest = VecSub(from, lightPos);
        double dist = std::sqrt(Dot(rest, rest));
        std::optional<RefHit> hit = Nearest(RAY{from, u}, objects);
        if (!hit) {
            *unsupported = true;
            return a;
        }
        if (hit->object == nullptr || dist < hit->t) {
            a.d += dist;
            return a;
        }
        VECTOR point = At(RAY{from, u}, hit->t);
        double alpha = EvalTexture(HIT{hit->object, hit->t, point}).a / 255;
        if (alpha == 0) {
            a.blocked = true;
            return a;
        }
        a.k *= alpha;
        a.d += hit->t;
        from = point;
    }
    *unsupported = true;
    return a;
}

VECTOR Shade(RAY ray, int depth, SCENE* scene, bool* unsupported) {
    if (depth >= MAX_DEPTH || *unsupported) return VECTOR{0, 0, 0};
    std::optional<RefHit> hit = Nearest(ray, scene->objects);
    if (!hit) {
        *unsupported = true;
        return VECTOR{0, 0, 0};
    }
    if (hit->object == nullptr) return VECTOR{0, 0, 0};
    ED_OBJ* o = hit->object;
    const TEX* layer = HeadLayer(o);
    VECTOR x = At(ray, hit->t);
    COL s = EvalTexture(HIT{o, hit->t, x});
    VECTOR n = Normal(o, x);
    if (hit->farRoot) n = VecScale(n, -1);

    VECTOR colour{layer->ambient * s.r, layer->ambient * s.g, layer->ambient * s.b};
    VECTOR unitN = VecScale(n, 1 / std::sqrt(Dot(n, n)));
    for (ED_OBJ* light = scene->lights; light != nullptr; light = light->next) {
        if (light->tex == nullptr || light->tex->cols == nullptr) continue;
        const COL* lc = light->tex->cols;
        VECTOR toL = VecSub(light->pos, x);
        VECTOR u = VecScale(toL, 1 / std::sqrt(Dot(toL, toL)));
        double angle = std::acos(Dot(u, unitN));
        if (!(layer->wideness * 3.1415927 > angle)) continue;
        Arrival arrival = Shadow(x, u, light->pos, scene->objects, unsupported);
        if (arrival.blocked) continue;
        double f =
            layer->diffuse * (std::cos(angle / layer->wideness) + 1) / 2 * arrival.k / arrival.d;
        colour = VecAdd(colour, VecScale(VECTOR{lc->r * s.r, lc->g * s.g, lc->b * s.b}, f));
        if (layer->ph_wide * 3.1415927 > angle) {
            double p = layer->phong * (std::cos(angle / layer->ph_wide) + 1) / 2;
            colour = VecAdd(colour, VecScale(VECTOR{lc->r, lc->g, lc->b}, p));
        }
    }
    if (s.a != 0) {
        double alpha = s.a / 255;
        VECTOR behind = Shade(RAY{x, ray.d}, depth, scene, unsupported);
        colour = VecAdd(VecScale(colour, 1 - alpha), VecScale(behind, alpha));
    }
    if (layer->reflection != 0) {
        // D + 2 |N.D| N: the mirror image of D for a normal facing the ray.
        VECTOR r = VecAdd(ray.d, VecScale(n, 2 * std::fabs(Dot(n, ray.d))));
        r = VecScale(r, 1 / std::sqrt(Dot(r, r)));
        colour = VecAdd(
            colour, VecScale(Shade(RAY{x, r}, depth + 1, scene, unsupported), layer->reflection));
    }
    return colour;
}

std::filesystem::path SampleDirectory() {
    if (const char* source = std::getenv("LUMO_SOURCE_DIR")) {
        return std::filesystem::path(source) / "samples";
    }
    return std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "samples";
}

class SampleTraceTest : public testing::TestWithParam<const char*> {
  protected:
    void SetUp() override { FillLattice(); }
};

TEST_P(SampleTraceTest, PrimaryRaysGiveTheShadedColour) {
    std::filesystem::path path = SampleDirectory() / GetParam();
    std::FILE* file = std::fopen(path.string().c_str(), "rb");
    ASSERT_NE(file, nullptr) << path;
    HeapAllocator alloc;
    SceneFileError error;
    SCENE* scene = ReadScene(alloc, file, &error);
    std::fclose(file);
    ASSERT_NE(scene, nullptr) << DescribeSceneFileError(error, path.string());

    const int width = 320;
    const int height = 200;
    int compared = 0;
    int lit = 0;
    for (int j = 0; j < height; j += 5) {
        for (int i = 0; i < width; i += 5) {
            RAY ray = CameraRay(i - width / 2, height / 2 - j, width, scene);
            bool unsupported = false;
            VECTOR expected = Shade(ray, 0, scene, &unsupported);
            VECTOR actual = Trace(ray, 0, scene);
            if (unsupported) continue;
            ++compared;
            if (expected.x + expected.y + expected.z > 0) ++lit;
            for (double e : {expected.x - actual.x, expected.y - actual.y, expected.z - actual.z}) {
                double scale =
                    1 + std::fabs(expected.x) + std::fabs(expected.y) + std::fabs(expected.z);
                ASSERT_LE(std::fabs(e), 1e-9 * scale)
                    << GetParam() << " pixel " << i << ", " << j << ": expected " << expected.x
                    << " " << expected.y << " " << expected.z << ", traced " << actual.x << " "
                    << actual.y << " " << actual.z;
            }
        }
    }
    // Most of every picture is re-read; the rest meets boolean operands.
    EXPECT_GT(compared, 64 * 40 / 4) << GetParam();
    EXPECT_GT(lit, compared / 2) << GetParam();
    ReleaseScene(alloc, scene);
}

INSTANTIATE_TEST_SUITE_P(Samples, SampleTraceTest,
                         testing::Values("demo.sc", "textures.sc", "cavity.sc", "mirrors.sc",
                                         "glass.sc", "quadric.sc"));

}  // namespace
