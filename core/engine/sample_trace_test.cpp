// The sample scenes traced at 320 x 200 against a plain re-reading of the shading rules:
// nearest roots over the object list with the boolean operands, ambient plus the lights with
// their shadows through transparent objects, transmitted and reflected rays. The re-reading is
// written in its own shape (generic quadratics, a loop for the shadow path) and compared with a
// tolerance, every fifth pixel of every fifth line.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "core/engine/noise.h"
#include "core/engine/texture.h"
#include "core/engine/trace.h"
#include "core/scene/record_list.h"
#include "testing/scene_files.h"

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
    double t = MAX_DIST;  // measured from the start of the search that found it
    VECTOR point{0, 0, 0};
    bool farRoot = false;  // met where the object's far root lies: seen from inside
};

bool Inside(VECTOR x, const ED_OBJ* o) {
    VECTOR v = VecSub(x, o->pos);
    switch (TypeCode(o->type)) {
        case TYPE_SPHERE:
            return std::sqrt(Dot(v, v)) < o->size.x;
        case TYPE_PLANE: {
            // Behind the plane by an angle of more than 1.57079635 to its normal.
            double lv = std::sqrt(Dot(v, v));
            double ln = std::sqrt(Dot(o->size, o->size));
            if (lv == 0 || ln == 0) return false;
            double c = std::clamp(Dot(v, o->size) / (lv * ln), -1.0, 1.0);
            return std::acos(c) > 1.57079635;
        }
        case TYPE_TUBE: {
            double ry = o->size.y;
            double rz = o->size.z;
            if (ry == 0 || rz == 0) return false;
            return v.y * v.y / (ry * ry) + v.z * v.z / (rz * rz) < 1;
        }
        case TYPE_QUADRIC: {
            const QUADRIC* q = o->quadric;
            if (q == nullptr) return false;
            return q->a * v.x * v.x + q->b * v.y * v.y + q->c * v.z * v.z +
                       2 * (q->d * v.x * v.y + q->e * v.y * v.z + q->f * v.x * v.z) -
                       2 * (q->g * v.x + q->h * v.y + q->j * v.z) + q->k <
                   0;
        }
        default:
            return true;
    }
}

// The first surface along the ray with the boolean rules: one running minimum over the list,
// only an object's nearest root in (MIN_DIST, MAX_DIST) is looked at, each operand that accepts
// the point sets it again, and inside an AND NOT operand the search goes on from the point over
// that operand and the ones after it, its wall counting only inside the parent.
RefHit Nearest(RAY ray, ED_OBJ* list) {
    RefHit best;
    double running = MAX_DIST;
    for (ED_OBJ* o = list; o != nullptr; o = o->next) {
        Roots r = ObjectRoots(ray, o);
        double nearest = running;
        for (int i = 0; i < r.count; ++i) {
            double t = r.t[i];
            if (t > MIN_DIST && t < nearest) nearest = t;
        }
        if (!(nearest < running)) continue;
        running = nearest;
        if (best.t <= running) continue;
        RefHit here{o, running, At(ray, running), r.far >= 0 && running == r.t[r.far]};
        if (o->operands == nullptr) {
            best = here;
            continue;
        }
        for (ED_OBJ* b = o->operands; b != nullptr; b = b->next) {
            bool inside = Inside(here.point, b);
            if ((b->type & OP_AND_NOT) != 0) {
                if (!inside) {
                    best = here;
                } else {
                    RefHit wall = Nearest(RAY{here.point, ray.d}, b);
                    if (wall.object != nullptr && Inside(wall.point, o)) best = wall;
                }
            } else if ((b->type & OP_AND) != 0 && inside) {
                best = here;
            }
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
// opaque object. *gaveUp is set should the path pass more surfaces than any sample has.
struct Arrival {
    bool blocked = false;
    double k = 1;
    double d = 0;
};

Arrival Shadow(VECTOR x, VECTOR u, VECTOR lightPos, ED_OBJ* objects, bool* gaveUp) {
    Arrival a;
    VECTOR from = x;
    for (int step = 0; step < 1000; ++step) {
        VECTOR rest = VecSub(from, lightPos);
        double dist = std::sqrt(Dot(rest, rest));
        RefHit hit = Nearest(RAY{from, u}, objects);
        if (hit.object == nullptr || dist < hit.t) {
            a.d += dist;
            return a;
        }
        double alpha = EvalTexture(HIT{hit.object, hit.t, hit.point, 0}).a / 255;
        if (alpha == 0) {
            a.blocked = true;
            return a;
        }
        a.k *= alpha;
        a.d += hit.t;
        from = hit.point;
    }
    *gaveUp = true;
    return a;
}

VECTOR Shade(RAY ray, int depth, SCENE* scene, bool* gaveUp) {
    if (depth >= MAX_DEPTH) return VECTOR{0, 0, 0};
    RefHit hit = Nearest(ray, scene->objects);
    if (hit.object == nullptr) return VECTOR{0, 0, 0};
    ED_OBJ* o = hit.object;
    const TEX* layer = HeadLayer(o);
    VECTOR x = hit.point;
    COL s = EvalTexture(HIT{o, hit.t, x, 0});
    VECTOR n = Normal(o, x);
    if (hit.farRoot) n = VecScale(n, -1);

    VECTOR colour{layer->ambient * s.r, layer->ambient * s.g, layer->ambient * s.b};
    VECTOR unitN = VecScale(n, 1 / std::sqrt(Dot(n, n)));
    for (ED_OBJ* light = scene->lights; light != nullptr; light = light->next) {
        if (light->tex == nullptr || light->tex->cols == nullptr) continue;
        const COL* lc = light->tex->cols;
        VECTOR toL = VecSub(light->pos, x);
        VECTOR u = VecScale(toL, 1 / std::sqrt(Dot(toL, toL)));
        double angle = std::acos(std::clamp(Dot(u, unitN), -1.0, 1.0));
        if (!(layer->wideness * 3.1415927 > angle)) continue;
        Arrival arrival = Shadow(x, u, light->pos, scene->objects, gaveUp);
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
        VECTOR behind = Shade(RAY{x, ray.d}, depth, scene, gaveUp);
        colour = VecAdd(VecScale(colour, 1 - alpha), VecScale(behind, alpha));
    }
    if (layer->reflection != 0) {
        // D + 2 |N.D| N: the mirror image of D for a normal facing the ray.
        VECTOR r = VecAdd(ray.d, VecScale(n, 2 * std::fabs(Dot(n, ray.d))));
        r = VecScale(r, 1 / std::sqrt(Dot(r, r)));
        colour =
            VecAdd(colour, VecScale(Shade(RAY{x, r}, depth + 1, scene, gaveUp), layer->reflection));
    }
    return colour;
}

class SampleTraceTest : public testing::TestWithParam<const char*> {
  protected:
    void SetUp() override { FillLattice(); }
};

TEST_P(SampleTraceTest, PrimaryRaysGiveTheShadedColour) {
    HeapAllocator alloc;
    std::string message;
    SCENE* scene = lumo_test::LoadSample(alloc, GetParam(), &message);
    ASSERT_NE(scene, nullptr) << message;

    const int width = 320;
    const int height = 200;
    bool lit = false;
    for (int j = 0; j < height; j += 5) {
        for (int i = 0; i < width; i += 5) {
            RAY ray = CameraRay(i - width / 2, height / 2 - j, width, scene);
            bool gaveUp = false;
            VECTOR expected = Shade(ray, 0, scene, &gaveUp);
            ASSERT_FALSE(gaveUp) << GetParam() << " pixel " << i << ", " << j;
            VECTOR actual = Trace(ray, 0, {scene});
            lit = lit || expected.x + expected.y + expected.z > 0;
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
    // The comparison is over a picture, not over a black frame.
    EXPECT_TRUE(lit) << GetParam();
    ReleaseScene(alloc, scene);
}

INSTANTIATE_TEST_SUITE_P(Samples, SampleTraceTest,
                         testing::Values("demo.sc", "textures.sc", "cavity.sc", "mirrors.sc",
                                         "glass.sc", "quadric.sc"));

}  // namespace
