#include "core/engine/nearest_hit.h"

#include "core/engine/intersect.h"

void VisitObject(RAY ray, ED_OBJ* o, NearestSearch* search) {
    if (Intersect(ray, o) == 0) {
        return;
    }
    // A qualifying root lowers the running minimum even when the boolean operands then reject
    // the point.
    if (!TakeRoots(o->t_near, o->t_far, HasFarRoot(o), &search->tmin)) {
        return;
    }
    const double tmin = search->tmin;
    HIT& best = search->best;
    if (best.distance <= tmin) {
        return;
    }
    VECTOR h = VecAdd(ray.o, VecScale(ray.d, tmin));
    if (o->operands == nullptr) {
        best = HIT{o, tmin, h};
        return;
    }
    // Each operand that accepts the point sets it again.
    for (ED_OBJ* b = o->operands; b != nullptr; b = b->next) {
        bool andNot = (b->type & OP_AND_NOT) != 0;
        bool andOp = (b->type & OP_AND) != 0;
        int inside = IsInside(h, b);
        if ((andNot && !inside) || (andOp && inside)) {
            best = HIT{o, tmin, h};
        } else if (andNot && inside) {
            // H lies in the cut-out: look for the cavity wall from H on, among this operand and
            // the ones after it. The distance of such a hit is measured from H.
            HIT sub = NearestHit(RAY{h, ray.d}, b);
            if (sub.object != nullptr && IsInside(sub.point, o)) {
                best = sub;
            }
        }
    }
}

HIT NearestHit(RAY ray, ED_OBJ* head) {
    NearestSearch search;
    for (ED_OBJ* o = head; o != nullptr; o = o->next) {
        VisitObject(ray, o, &search);
    }
    return search.best;
}
