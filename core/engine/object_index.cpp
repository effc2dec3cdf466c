// The nearest-hit search over the index.
//
// The plain search visits the objects in list order with one running minimum. Call an object's
// nearest root between MIN_DIST and MAX_DIST its distance. An object's turn changes anything
// only when its distance is below the running minimum, that is below the distance of every
// object before it: it is a record of the list. Every other object finds no root and is passed
// over. So the search is decided by its records alone, visited in list order, and the last
// record is the object of the smallest distance (the first of several at equal distance).
//
// The index finds the records from the last backwards: the nearest object of the whole list,
// then the nearest of those before it, and so on, each with a front-to-back walk of the
// hierarchy that stops at boxes entered beyond the best distance found. A record's visit does
// not depend on those before it when it sets the hit (always without operands, otherwise when
// an operand accepts the point) and no object before it can have left a cavity hit (whose
// distance may lie below any later root): there the chain stops. Then the records are visited
// in list order through VisitObject, the step of the plain search itself, which gives the same
// hit with the same far root. For most rays of most scenes the chain is one
// record long and deciding: its visit is then the search's answer, and for an object without
// operands it comes down to the roots and the hit at the nearer one, given directly.
//
// The hierarchy's boxes hold every root the intersection computes for a served ray (see
// object_bounds.cpp), and their rounded entry and exit bracket the root strictly, so a box
// the walk skips holds no object that could be nearer than the best found.

#include "core/engine/object_index.h"

#include <cmath>

#include "core/engine/intersect.h"
#include "core/engine/object_bounds.h"
#include "core/engine/primitive_sphere.h"

namespace {

// Records collected for one ray before the search gives up on the index for that ray; a
// chain is as long as the number of prefix minima along the ray, a handful at most in
// practice.
constexpr int MAX_CHAIN = 64;
// Objects with a cavity before a record that are looked at for each ray; with more of them the
// record counts as depending on what came before.
constexpr std::size_t MAX_CAVITY_CHECKS = 16;
constexpr int STACK_SIZE = 64;

// The roots of a boxed object from its shape, and whether the far one counts: spheres, by far
// the most common boxed objects, have theirs inline, the others come from their primitive, with
// the second size of prim i from s2.
inline bool PrimRoots(const RAY& ray, const ObjectIndex::Prim& p, const double* s2,
                      std::uint32_t i, double* tNear, double* tFar, bool* hasFarRoot) {
    if (p.kind == TYPE_SPHERE) {
        *hasFarRoot = true;
        return SphereShapeRoots(ray, SHAPE{p.pos, p.s1, 0.0}, tNear, tFar);
    }
    const PRIMITIVE* primitive = PRIMITIVE_TABLE[p.kind];
    *hasFarRoot = primitive->hasFarRoot;
    return primitive->shapeRoots(ray, SHAPE{p.pos, p.s1, s2[i]}, tNear, tFar);
}

}  // namespace

// The ray prepared for box tests: for each axis the reciprocal of the direction and which
// side of a box it meets first (the low one when the direction is positive or +0).
struct ObjectIndex::RayData {
    explicit RayData(const RAY& r) : ray(r) {
        const double d[3] = {r.d.x, r.d.y, r.d.z};
        const double o[3] = {r.o.x, r.o.y, r.o.z};
        for (int a = 0; a < 3; ++a) {
            origin[a] = o[a];
            inv[a] = 1 / d[a];  // +-infinity for a zero component, with its sign
            const int nearSide = std::signbit(d[a]) ? 1 : 0;
            // Offsets into Node::bounds, and into Box::b.
            nearBound[a] = 4 * a + 2 * nearSide;
            farBound[a] = 4 * a + 2 * (1 - nearSide);
            nearCorner[a] = a + 3 * nearSide;
            farCorner[a] = a + 3 * (1 - nearSide);
            originPair[a] = Pair{o[a], o[a]};
            invPair[a] = Pair{inv[a], inv[a]};
        }
    }

    // Where the ray gets into each of a node's two children between MIN_DIST and limit (at
    // least MIN_DIST); meets[c] tells whether it does at all. A ray lying exactly in the plane of
    // a face it runs along gives NaN for that axis, which the comparisons pass over: the box
    // then counts as met.
    void Enter(const Node& node, double limit, double entry[2], bool meets[2]) const {
        const float* b = &node.bounds[0][0][0];
        Pair t0 = {MIN_DIST, MIN_DIST};
        Pair t1 = {limit, limit};
        Slab(b, 0, &t0, &t1);
        Slab(b, 1, &t0, &t1);
        Slab(b, 2, &t0, &t1);
        entry[0] = t0[0];
        entry[1] = t0[1];
        meets[0] = t0[0] <= t1[0];
        meets[1] = t0[1] <= t1[1];
    }

    // The same for a single box.
    bool Enters(const Box& box, double limit) const {
        double t0 = MIN_DIST;
        double t1 = limit;
        for (int a = 0; a < 3; ++a) {
            const double tn = (box.b[nearCorner[a]] - origin[a]) * inv[a];
            const double tf = (box.b[farCorner[a]] - origin[a]) * inv[a];
            t0 = tn > t0 ? tn : t0;
            t1 = tf < t1 ? tf : t1;
        }
        return t0 <= t1;
    }

    RAY ray;
    double origin[3];
    double inv[3];
    int nearBound[3];
    int farBound[3];
    int nearCorner[3];
    int farCorner[3];

  private:
    using Pair = double __attribute__((vector_size(16)));
    // The origin and the reciprocals, each twice over.
    Pair originPair[3];
    Pair invPair[3];

    // One axis of Enter: both children's numbers for one side of the axis side by side, each
    // lane computing what the same expression on doubles does.
    void Slab(const float* b, int a, Pair* t0, Pair* t1) const {
        const Pair tn = (Widen(b + nearBound[a]) - originPair[a]) * invPair[a];
        const Pair tf = (Widen(b + farBound[a]) - originPair[a]) * invPair[a];
        *t0 = tn > *t0 ? tn : *t0;
        *t1 = tf < *t1 ? tf : *t1;
    }

    // The pair of float bounds at p as doubles, so that the arithmetic is that of the double
    // box test; as that is monotonic in the bounds, a box that holds another is entered no
    // later and left no earlier.
    static Pair Widen(const float* p) { return Pair{p[0], p[1]}; }
};

template <bool Before>
ObjectIndex::Record ObjectIndex::NearestRecord(const RayData& ray, std::uint32_t before,
                                               std::span<const ED_OBJ* const> objects) const {
    Record best;
    // Ties go to the earlier object: each list comes in list order and needs a strictly nearer
    // root to win, or an equal one at a smaller position.
    const auto nearer = [&best](double distance, std::uint32_t position) {
        return distance < best.distance || (distance == best.distance && position < best.position);
    };
    for (std::uint32_t position : unbounded_) {
        if (position >= before) {
            break;
        }
        const ED_OBJ* o = objects[position];
        ROOTS roots;
        bool hasFarRoot;
        double distance = MAX_DIST;
        if (RootsOf(ray.ray, o, &roots, &hasFarRoot) != 0 &&
            TakeRoots(roots.tNear, roots.tFar, hasFarRoot, &distance) &&
            nearer(distance, position)) {
            best = Record{o, position, plain_[position] != 0, distance, roots.tFar};
        }
    }
    if (rootMinPosition_ >= before || !ray.Enters(rootBox_, best.distance)) {
        return best;
    }
    struct Pending {
        Child part;
        double entry;
    };
    Pending stack[STACK_SIZE];
    int pending = 0;
    Child current = root_;
    for (;;) {
        if (current.count > 0) {
            for (std::uint32_t i = current.first; i < current.first + current.count; ++i) {
                const Prim& p = prims_[i];
                if (Before && p.position >= before) {
                    continue;
                }
                double tNear;
                double tFar;
                bool hasFarRoot;
                const bool met = PrimRoots(ray.ray, p, s2_.data(), i, &tNear, &tFar, &hasFarRoot);
                double distance = MAX_DIST;
                if (!met || !TakeRoots(tNear, tFar, hasFarRoot, &distance)) {
                    continue;
                }
                if (nearer(distance, p.position)) {
                    best = Record{p.object, p.position, p.plain != 0, distance, tFar};
                }
            }
        } else {
            const Node& node = nodes_[current.first];
            double entry[2];
            bool meets[2];
            ray.Enter(node, best.distance, entry, meets);
            if (Before) {
                const std::array<std::uint32_t, 2>& minPosition = minPositions_[current.first];
                meets[0] = meets[0] && minPosition[0] < before;
                meets[1] = meets[1] && minPosition[1] < before;
            }
            if (meets[0] && meets[1]) {
                // The nearer box first; the other waits with its entry distance.
                const bool second = entry[1] < entry[0];
                const Child c0 = node.child[0];
                const Child c1 = node.child[1];
                stack[pending++] = second ? Pending{c0, entry[0]} : Pending{c1, entry[1]};
                current = second ? c1 : c0;
                continue;
            }
            if (meets[0] || meets[1]) {
                current = node.child[meets[0] ? 0 : 1];
                continue;
            }
        }
        // The next waiting box that may still hold a nearer root. A root in a box lies
        // strictly beyond its entry, so a box entered at the best distance cannot tie it.
        for (;;) {
            if (pending == 0) {
                return best;
            }
            const Pending next = stack[--pending];
            if (next.entry < best.distance) {
                current = next.part;
                break;
            }
        }
    }
}

bool ObjectIndex::AnyHitWithin(RAY ray, double limit,
                               std::span<const ED_OBJ* const> objects) const {
    if (objects.size() != count_ || !IndexServes(ray)) {
        return ::AnyHitWithin(ray, limit, objects.empty() ? nullptr : objects[0]);
    }
    for (std::uint32_t position : unbounded_) {
        if (HitWithin(ray, limit, objects[position])) {
            return true;
        }
    }
    if (nodes_.empty() && prims_.empty()) {
        return false;
    }
    const RayData data(ray);
    // A root not beyond the limit lies strictly inside its box, so the box is entered before
    // the limit (or before MAX_DIST, for a limit beyond it or not a number).
    const double reach = limit < MAX_DIST ? limit : MAX_DIST;
    if (!data.Enters(rootBox_, reach)) {
        return false;
    }
    Child stack[STACK_SIZE];
    int pending = 0;
    Child current = root_;
    for (;;) {
        if (current.count > 0) {
            for (std::uint32_t i = current.first; i < current.first + current.count; ++i) {
                const Prim& p = prims_[i];
                ROOTS roots;
                bool hasFarRoot;
                if (PrimRoots(ray, p, s2_.data(), i, &roots.tNear, &roots.tFar, &hasFarRoot) &&
                    RootWithin(roots, hasFarRoot, limit)) {
                    return true;
                }
            }
        } else {
            const Node& node = nodes_[current.first];
            double entry[2];
            bool meets[2];
            data.Enter(node, reach, entry, meets);
            if (meets[0] && meets[1]) {
                // Any blocker will do, so the first child goes first: ordering the two by their
                // entries would cost a branch the walk cannot foretell, for little.
                stack[pending++] = node.child[1];
                current = node.child[0];
                continue;
            }
            if (meets[0] || meets[1]) {
                current = node.child[meets[0] ? 0 : 1];
                continue;
            }
        }
        if (pending == 0) {
            return false;
        }
        current = stack[--pending];
    }
}

// Whether an object before the position may have left a cavity hit: one with an AND NOT
// operand leaves one only when it is a record itself, so only when the ray meets its box. Such
// a hit's distance is measured from inside the cavity and may lie below any later root.
bool ObjectIndex::CavityBefore(const RayData& ray, std::uint32_t position) const {
    std::size_t checked = 0;
    for (const Cavity& cavity : cavities_) {
        if (cavity.position >= position) {
            break;
        }
        if (!cavity.boxed || ++checked > MAX_CAVITY_CHECKS || ray.Enters(cavity.box, MAX_DIST)) {
            return true;
        }
    }
    return false;
}

HIT ObjectIndex::Search(const RAY& ray, std::span<const ED_OBJ* const> objects) const {
    if (!IndexServes(ray)) {
        return ::NearestHit(ray, objects[0]);
    }
    const RayData data(ray);
    const Record record =
        NearestRecord<false>(data, static_cast<std::uint32_t>(count_), objects);
    if (!(record.distance < MAX_DIST)) {
        return HIT{nullptr, MAX_DIST, VECTOR{0.0, 0.0, 0.0}, 0.0};
    }
    if (!record.plain || (!cavities_.empty() && CavityBefore(data, record.position))) {
        return Chain(data, record, objects);
    }
    // The last record, without operands and without a cavity hit before it, always sets the
    // hit: its visit comes down to its roots and the hit at its nearest one.
    const ED_OBJ* o = record.object;
    // H = O + t D, as VecAdd(O, VecScale(D, t)) computes it.
    const double t = record.distance;
    return HIT{o, t, VECTOR{ray.o.x + ray.d.x * t, ray.o.y + ray.d.y * t, ray.o.z + ray.d.z * t},
               record.tFar};
}

HIT ObjectIndex::Chain(const RayData& data, Record record,
                       std::span<const ED_OBJ* const> objects) const {
    std::uint32_t chain[MAX_CHAIN];
    int length = 0;
    for (;;) {
        if (length == MAX_CHAIN) {
            return ::NearestHit(data.ray, objects[0]);
        }
        chain[length++] = record.position;
        // A record's visit decides the search, whatever came before it, when it sets the hit
        // and no cavity hit can come before it: always without operands, otherwise when an
        // operand accepts the point.
        if (!CavityBefore(data, record.position)) {
            if (plain_[record.position] != 0) {
                break;
            }
            NearestSearch alone;
            VisitObject(data.ray, objects[record.position], &alone);
            if (alone.best.object != nullptr) {
                if (length == 1) {
                    return alone.best;
                }
                break;
            }
        }
        record = NearestRecord<true>(data, record.position, objects);
        if (!(record.distance < MAX_DIST)) {
            break;
        }
    }
    NearestSearch search;
    for (int i = length - 1; i >= 0; --i) {
        VisitObject(data.ray, objects[chain[i]], &search);
    }
    return search.best;
}
