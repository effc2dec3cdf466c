#include "core/engine/nearest_hit.h"

#include "core/engine/intersect.h"

namespace {

bool HasFarRoot(const ED_OBJ* object) {
    std::uint16_t type = TypeCode(object->type);
    return type == TYPE_SPHERE || type == TYPE_TUBE || type == TYPE_QUADRIC;
}

}  // namespace

HIT NearestHit(RAY ray, ED_OBJ* head) {
    HIT best{nullptr, MAX_DIST, VECTOR{0.0, 0.0, 0.0}};
    // One running minimum for the whole list: a qualifying root lowers it even when the
    // boolean operands then reject the point.
    double tmin = MAX_DIST;
    for (ED_OBJ* o = head; o != nullptr; o = o->next) {
        if (Intersect(ray, o) == 0) {
            continue;
        }
        bool found = false;
        if (o->t_near > MIN_DIST && o->t_near < tmin) {
            tmin = o->t_near;
            found = true;
        }
        if (HasFarRoot(o) && o->t_far > MIN_DIST && o->t_far < tmin) {
            tmin = o->t_far;
            found = true;
        }
        if (!found || best.distance <= tmin) {
            continue;
        }
        VECTOR h = VecAdd(ray.o, VecScale(ray.d, tmin));
        if (o->operands == nullptr) {
            best = HIT{o, tmin, h};
            continue;
        }
        // Each operand that accepts the point sets it again.
        for (ED_OBJ* b = o->operands; b != nullptr; b = b->next) {
            bool andNot = (b->type & OP_AND_NOT) != 0;
            bool andOp = (b->type & OP_AND) != 0;
            int inside = IsInside(h, b);
            if ((andNot && !inside) || (andOp && inside)) {
                best = HIT{o, tmin, h};
            } else if (andNot && inside) {
                // H lies in the cut-out: look for the cavity wall from H on, among this
                // operand and the ones after it. The distance of such a hit is measured
                // from H.
                HIT sub = NearestHit(RAY{h, ray.d}, b);
                if (sub.object != nullptr && IsInside(sub.point, o)) {
                    best = sub;
                }
            }
        }
    }
    return best;
}
