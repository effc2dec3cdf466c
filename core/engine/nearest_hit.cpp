#include "core/engine/nearest_hit.h"

#include "core/engine/intersect.h"

namespace {

// The operands of o decide about the point h at tmin: each one that accepts it sets it again.
void ApplyOperands(const RAY& ray, const ED_OBJ* o, double tmin, VECTOR h, double farRoot,
                   HIT* best) {
    for (const ED_OBJ* b = o->operands; b != nullptr; b = b->next) {
        bool andNot = (b->type & OP_AND_NOT) != 0;
        bool andOp = (b->type & OP_AND) != 0;
        int inside = IsInside(h, b);
        if ((andNot && !inside) || (andOp && inside)) {
            *best = HIT{o, tmin, h, farRoot};
        } else if (andNot && inside) {
            // H lies in the cut-out: look for the cavity wall from H on, among this operand and
            // the ones after it. The distance of such a hit is measured from H.
            HIT sub = NearestHit(RAY{h, ray.d}, b);
            if (sub.object != nullptr && IsInside(sub.point, o)) {
                *best = sub;
            }
        }
    }
}

// RootsOf for the searches, which take only roots beyond MIN_DIST: the same, except that a plane
// whose root is not above 0 gives none, without the division that would work it out.
[[gnu::always_inline]] inline int SearchRootsOf(const RAY& ray, const ED_OBJ* o, ROOTS* roots,
                                                bool* hasFarRoot) {
    if (TypeCode(o->type) != TYPE_PLANE) {
        return RootsOf(ray, o, roots, hasFarRoot);
    }
    *hasFarRoot = PLANE_PRIMITIVE.hasFarRoot;
    double t;
    if (!PlaneRootAhead(ray, o->pos, o->size, &t)) {
        return 0;
    }
    *roots = ROOTS{t, o->t_far};
    return 1;
}

// One object's turn, kept inline in the search's loop: it runs for every object of every ray.
[[gnu::always_inline]] inline void Visit(const RAY& ray, const ED_OBJ* o, NearestSearch* search) {
    ROOTS roots;
    bool hasFarRoot;
    // A light or a foreign code in an object list is never hit.
    if (SearchRootsOf(ray, o, &roots, &hasFarRoot) == 0) {
        return;
    }
    // A qualifying root lowers the running minimum even when the boolean operands then reject
    // the point.
    if (!TakeRoots(roots.tNear, roots.tFar, hasFarRoot, &search->tmin)) {
        return;
    }
    const double tmin = search->tmin;
    if (search->best.distance <= tmin) {
        return;
    }
    VECTOR h = VecAdd(ray.o, VecScale(ray.d, tmin));
    if (o->operands == nullptr) {
        search->best = HIT{o, tmin, h, roots.tFar};
        return;
    }
    ApplyOperands(ray, o, tmin, h, roots.tFar, &search->best);
}

}  // namespace

void VisitObject(RAY ray, const ED_OBJ* o, NearestSearch* search) { Visit(ray, o, search); }

HIT NearestHit(RAY ray, const ED_OBJ* head) {
    NearestSearch search;
    for (const ED_OBJ* o = head; o != nullptr; o = o->next) {
        Visit(ray, o, &search);
    }
    return search.best;
}

bool HitWithin(RAY ray, double limit, const ED_OBJ* object) {
    ROOTS roots;
    bool hasFarRoot;
    return SearchRootsOf(ray, object, &roots, &hasFarRoot) != 0 &&
           RootWithin(roots, hasFarRoot, limit);
}

bool AnyHitWithin(RAY ray, double limit, const ED_OBJ* head) {
    for (const ED_OBJ* o = head; o != nullptr; o = o->next) {
        if (HitWithin(ray, limit, o)) {
            return true;
        }
    }
    return false;
}
