#include <algorithm>
#include <atomic>
#include <cmath>
#include <system_error>
#include <thread>
#include <vector>

#include "core/engine/shading.h"
#include "core/engine/texture.h"

namespace {

constexpr double INV_255 = 0.00392156862745098;
constexpr double PI_APPROX = 3.1415927;

// The colour of a light: the head stop of its head layer, or null when it has none.
const COL* LightColour(const ED_OBJ* light) {
    if (light->tex == nullptr) {
        return nullptr;
    }
    return light->tex->cols;
}

double LightDistance(VECTOR point, VECTOR lightPos) {
    VECTOR gap = VecSub(point, lightPos);
    return std::sqrt(gap.x * gap.x + gap.y * gap.y + gap.z * gap.z);
}

// The path on from the crossings-th transparent surface met so far; the ray itself has been
// counted against the budget.
// dist is LightDistance(ray.o, lightPos).
SHADOW LightPathFrom(RAY ray, VECTOR lightPos, double dist, const TraceContext& context,
                     RayBudget& budget, int crossings) {
    SHADOW res{nullptr, dist, 1.0};
    HIT hit = NearestHit(ray, context);
    if (!(hit.distance < MAX_DIST)) {
        return res;
    }
    // An object beyond the light does not block it; one at exactly its distance does.
    if (dist < hit.distance) {
        return res;
    }
    COL s2 = EvalTexture(hit);
    res.blocker = hit.object;
    res.d = hit.distance;
    double alpha = s2.a * INV_255;
    res.k = alpha;
    // An opaque blocker, one surface too many, or no ray left: no light arrives.
    if (alpha == 0 || crossings + 1 >= MAX_CROSSINGS || !budget.Take(context)) {
        return res;
    }
    // Through a transparent object: go on from its surface, multiplying the transmission and
    // adding up the path.
    SHADOW sub = LightPathFrom(RAY{hit.point, ray.d}, lightPos, LightDistance(hit.point, lightPos),
                               context, budget, crossings + 1);
    res.blocker = sub.blocker;
    res.d = res.d + sub.d;
    res.k = sub.k * alpha;
    return res;
}

// Whether the object has no operands and its head layer gives no transparency anywhere.
bool OpaqueWithoutOperand(const ED_OBJ* o) {
    if (o->operands != nullptr) {
        return false;
    }
    for (const COL* c = HeadLayer(o)->cols; c != nullptr; c = c->next) {
        if (c->a != 0 || !std::isfinite(c->pos)) {
            return false;
        }
    }
    return true;
}

}  // namespace

bool OpaqueWithoutOperands(const ED_OBJ* head) {
    for (const ED_OBJ* o = head; o != nullptr; o = o->next) {
        if (!OpaqueWithoutOperand(o)) {
            return false;
        }
    }
    return true;
}

bool OpaqueWithoutOperands(std::span<const ED_OBJ* const> objects, int threads) {
    const std::size_t chunks = std::clamp<std::size_t>(
        objects.size() / OPAQUE_CHUNK_LEAST, 1, static_cast<std::size_t>(std::max(1, threads)));
    std::atomic<bool> opaque{true};
    // Each chunk stops at its first object that is not opaque, or soon after another chunk
    // found one.
    const auto check = [&](std::size_t c) {
        const std::size_t end = objects.size() * (c + 1) / chunks;
        for (std::size_t i = objects.size() * c / chunks; i < end; ++i) {
            if (!OpaqueWithoutOperand(objects[i])) {
                opaque.store(false, std::memory_order_relaxed);
                return;
            }
            if (i % 1024 == 0 && !opaque.load(std::memory_order_relaxed)) {
                return;
            }
        }
    };
    std::vector<std::thread> helpers;
    helpers.reserve(chunks - 1);
    for (std::size_t c = 1; c < chunks; ++c) {
        try {
            helpers.emplace_back(check, c);
        } catch (const std::system_error&) {
            check(c);  // no thread to be had: this one checks the chunk
        }
    }
    check(0);
    for (std::thread& helper : helpers) {
        helper.join();
    }
    return opaque.load(std::memory_order_relaxed);
}

SHADOW LightPath(RAY ray, VECTOR lightPos, const TraceContext& context) {
    RayBudget budget;
    budget.Take(context);
    return LightPathFrom(ray, lightPos, LightDistance(ray.o, lightPos), context, budget, 0);
}

VECTOR Illuminate(COL s, VECTOR n, HIT hit, const TraceContext& context) {
    RayBudget budget;
    return Illuminate(s, n, hit, context, budget);
}

// A call of its own, never inlined into the trace's recursive step by link-time optimisation:
// inlined there, how fast the trace runs depends on which other callers of the shadow search a
// program has (a few per cent faster in lumo, several slower in the benchmarks); as a call,
// every program gets the same code. What it calls (the shadow search, the path through
// transparent objects) is inlined into it.
[[gnu::noinline, gnu::flatten]] VECTOR Illuminate(COL s, VECTOR n, HIT hit,
                                                  const TraceContext& context, RayBudget& budget) {
    VECTOR x = hit.point;
    const TEX* t0 = HeadLayer(hit.object);
    VECTOR sum{0, 0, 0};
    VECTOR nn = Normalize(n);
    for (const ED_OBJ* light = context.scene->lights; light != nullptr; light = light->next) {
        // A light without a colour gives no light.
        const COL* lc = LightColour(light);
        if (lc == nullptr) {
            continue;
        }
        // The length Normalize divides by is the light's distance: x - pos is -(pos - x)
        // exactly, so the squares, their sum and its root are LightDistance's to the bit.
        double lightDistance;
        VECTOR toL = Normalize(VecSub(light->pos, x), &lightDistance);
        double angle = std::fabs(AngleOfCosine(toL.x * nn.x + toL.y * nn.y + toL.z * nn.z));
        // Turned away by more than wideness * pi: neither diffuse nor highlight light.
        if (!(t0->wideness * PI_APPROX > angle)) {
            continue;
        }
        // With no ray left for the shadow ray, no light gets through (nor from any later light).
        if (!budget.Take(context)) {
            break;
        }
        SHADOW sh{nullptr, 0.0, 1.0};
        if (context.opaqueObjects) {
            // Every object is opaque and without operands: the light arrives exactly when
            // nothing lies between the point and it (a root at its very distance blocks it),
            // which the first root found there decides. Unblocked, the path is the straight
            // distance, fully transmitted.
            sh.d = lightDistance;
            if (AnyHitWithin(RAY{x, toL}, sh.d, context)) {
                continue;
            }
        } else {
            sh = LightPathFrom(RAY{x, toL}, light->pos, lightDistance, context, budget, 0);
            if (sh.blocker != nullptr) {
                continue;
            }
        }
        // Diffuse: a raised cosine, scaled by the transmission and falling off with distance.
        double f = t0->diffuse * (std::cos(DivideBy(angle, t0->wideness)) + 1) * 0.5 * sh.k / sh.d;
        sum = VecAdd(sum, VECTOR{lc->r * s.r * f, lc->g * s.g * f, lc->b * s.b * f});
        // Highlight: the light's own colour, without distance or transmission.
        if (t0->ph_wide * PI_APPROX > angle) {
            double p = t0->phong * (std::cos(DivideBy(angle, t0->ph_wide)) + 1) * 0.5;
            sum = VecAdd(sum, VECTOR{lc->r * p, lc->g * p, lc->b * p});
        }
    }
    return sum;
}
