// The index against the plain search: for every ray the same HIT (object, and the bits of the
// distance, the point and the far root). The plain search runs over one copy of a scene and the
// index over another, with every scratch root of both set to the same stale value, which a
// plane's far root must give and which neither search may overwrite.

#include "core/engine/object_index.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "core/engine/engine_test_support.h"
#include "core/engine/nearest_hit.h"
#include "core/engine/object_bounds.h"
#include "core/scene/scene_clone.h"

namespace {

constexpr double STALE = -12345.678;
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double INF = std::numeric_limits<double>::infinity();

// Every object of the list and of the operand lists below it, in one fixed walk.
void Walk(ED_OBJ* first, std::vector<ED_OBJ*>* all) {
    for (ED_OBJ* o = first; o != nullptr; o = o->next) {
        all->push_back(o);
        Walk(o->operands, all);
    }
}

std::uint64_t Bits(double x) { return std::bit_cast<std::uint64_t>(x); }

std::string Describe(RAY r) {
    char text[200];
    std::snprintf(text, sizeof text, "ray (%.17g, %.17g, %.17g) -> (%.17g, %.17g, %.17g)", r.o.x,
                  r.o.y, r.o.z, r.d.x, r.d.y, r.d.z);
    return text;
}

// A scene searched both ways.
class Twin {
  public:
    Twin(SCENE* scene, int leafSize, int threads = 1)
        : plain_(scene),
          copy_(CloneScene(alloc_, scene)),
          index_(copy_->objects, ObjectIndex::Options{leafSize, threads}),
          table_(ObjectsByPosition(copy_->objects)) {
        Walk(plain_->objects, &plainAll_);
        for (const ED_OBJ* o = plain_->objects; o != nullptr; o = o->next) {
            operands_ = operands_ || o->operands != nullptr;
        }
        Walk(copy_->objects, &copyAll_);
        for (std::size_t n = 0; n < plainAll_.size(); ++n) {
            plainId_[plainAll_[n]] = static_cast<int>(n);
            copyId_[copyAll_[n]] = static_cast<int>(n);
        }
    }
    ~Twin() { ReleaseScene(alloc_, copy_); }
    Twin(const Twin&) = delete;
    Twin& operator=(const Twin&) = delete;

    const ObjectIndex& index() const { return index_; }

    testing::AssertionResult Agree(RAY ray) {
        for (std::size_t n = 0; n < plainAll_.size(); ++n) {
            plainAll_[n]->t_near = copyAll_[n]->t_near = STALE;
            plainAll_[n]->t_far = copyAll_[n]->t_far = STALE;
        }
        const HIT plain = NearestHit(ray, plain_->objects);
        const HIT indexed = index_.NearestHit(ray, table_);
        const int plainId = plain.object != nullptr ? plainId_.at(plain.object) : -1;
        const int indexedId = indexed.object != nullptr ? copyId_.at(indexed.object) : -1;
        std::string diff;
        if (plainId != indexedId) diff += " object";
        if (Bits(plain.distance) != Bits(indexed.distance)) diff += " distance";
        if (Bits(plain.point.x) != Bits(indexed.point.x) ||
            Bits(plain.point.y) != Bits(indexed.point.y) ||
            Bits(plain.point.z) != Bits(indexed.point.z)) {
            diff += " point";
        }
        if (plain.object != nullptr && plainId == indexedId &&
            Bits(plain.farRoot) != Bits(indexed.farRoot)) {
            diff += " far root";
        }
        // Whether anything lies within a limit: the index against the plain test, and for a list
        // without operands against the nearest hit, around the hit's distance and beyond.
        const double hitAt = plain.distance;
        const double limits[] = {hitAt,
                                 std::nextafter(hitAt, 0.0),
                                 std::nextafter(hitAt, INF),
                                 0.5 * hitAt,
                                 MIN_DIST,
                                 MAX_DIST,
                                 INF,
                                 NaN};
        for (double limit : limits) {
            const bool plainAny = AnyHitWithin(ray, limit, plain_->objects);
            if (index_.AnyHitWithin(ray, limit, table_) != plainAny) {
                diff += " any hit within " + std::to_string(limit);
            }
            if (!operands_ && plainAny != (hitAt < MAX_DIST && !(limit < hitAt))) {
                diff += " plain any hit within " + std::to_string(limit);
            }
        }
        for (std::size_t n = 0; n < plainAll_.size(); ++n) {
            if (Bits(plainAll_[n]->t_near) != Bits(STALE) ||
                Bits(plainAll_[n]->t_far) != Bits(STALE) ||
                Bits(copyAll_[n]->t_near) != Bits(STALE) ||
                Bits(copyAll_[n]->t_far) != Bits(STALE)) {
                diff += " records";
                break;
            }
        }
        if (diff.empty()) {
            return testing::AssertionSuccess();
        }
        char text[300];
        std::snprintf(text, sizeof text,
                      ": plain search object %d at %.17g, index object %d at %.17g", plainId,
                      plain.distance, indexedId, indexed.distance);
        return testing::AssertionFailure() << Describe(ray) << " differs in" << diff << text;
    }

    // The point where the plain search's ray meets its first surface, for rays that start on
    // one; false for a miss.
    bool PlainHitPoint(RAY ray, VECTOR* point) {
        const HIT hit = NearestHit(ray, plain_->objects);
        *point = hit.point;
        return hit.object != nullptr;
    }

  private:
    HeapAllocator alloc_;
    SCENE* plain_;
    SCENE* copy_;
    ObjectIndex index_;
    std::vector<const ED_OBJ*> table_;
    std::vector<ED_OBJ*> plainAll_;
    std::vector<ED_OBJ*> copyAll_;
    std::map<const ED_OBJ*, int> plainId_;
    std::map<const ED_OBJ*, int> copyId_;
    bool operands_ = false;  // some object of the list has operands
};

RAY Ray(VECTOR o, VECTOR d) { return RAY{o, Normalize(d)}; }

// Spheres far from everything the cases look at, so that the hierarchy has levels and the
// objects of a case sit among others in the list.
void Fillers(TestScene& t, int count, double z) {
    for (int n = 0; n < count; ++n) {
        t.Add(TYPE_SPHERE, {-300.0 + 37 * (n % 17), 200.0 + 11 * (n % 5), z + 13 * n}, {3, 0, 0});
    }
}

// A case: objects put among fillers, and the rays to look along.
struct Case {
    const char* name;
    std::function<void(TestScene&)> build;
    std::vector<RAY> rays;
};

std::vector<RAY> GrazingRays(VECTOR centre, double radius) {
    std::vector<RAY> rays;
    // Rays along +z passing the centre at the radius, a few units in the last place either
    // side, and at 1e-9 and 1e-12 of it.
    const double r = radius;
    for (double offset :
         {0.0, 0x1.0p-52, -0x1.0p-52, 4 * 0x1.0p-52, -4 * 0x1.0p-52, 1e-9, -1e-9, 1e-12, -1e-12}) {
        rays.push_back(
            Ray({centre.x + r * (1 + offset), centre.y, centre.z - 2 * r - 50}, {0, 0, 1}));
        rays.push_back(Ray({centre.x, centre.y - r * (1 + offset), centre.z - 3 * r}, {0, 0, 1}));
        // The same from far away at a slant, so that the direction is not along an axis.
        rays.push_back(
            Ray({centre.x + r * (1 + offset) - 300, centre.y, centre.z - 400}, {300, 0, 400}));
    }
    return rays;
}

// Rays passing a point at up to `reach` from it, from random origins `distance` away. Where
// the point is the centre of a tiny sphere far away, the rounding of the sphere's roots finds
// it for rays that pass it by some 1e-4 (about the square root of the rounding unit times the
// distance): the boxes must be wider than that.
std::vector<RAY> RaysPassing(VECTOR p, double distance, double reach, int count) {
    std::mt19937_64 random(7);
    const auto uniform = [&] { return static_cast<double>(random() >> 11) * 0x1.0p-53; };
    std::vector<RAY> rays;
    for (int n = 0; n < count; ++n) {
        const VECTOR d = Normalize(VECTOR{uniform() - 0.5, uniform() - 0.5, uniform() - 0.5});
        const VECTOR side = Normalize(VECTOR{d.y, -d.x, 0});
        const double miss = reach * uniform();
        const VECTOR o = VecSub(VecAdd(p, VecScale(side, miss)), VecScale(d, distance));
        rays.push_back(RAY{o, d});
    }
    return rays;
}

std::vector<Case> ConstructedCases() {
    std::vector<Case> cases;
    {
        std::vector<RAY> rays = RaysPassing({3, 4, 5}, 14000, 6e-4, 2000);
        for (RAY r : RaysPassing({-20, 8, 7}, 14000, 6e-4, 1000)) rays.push_back(r);
        for (RAY r : RaysPassing({-40, 8, 7}, 9000, 3e-4, 1000)) rays.push_back(r);
        for (RAY r : RaysPassing({60, -30, 40}, 14000, 6e-4, 2000)) rays.push_back(r);
        cases.push_back({"tiny spheres and a thin tube far away",
                         [](TestScene& t) {
                             t.Add(TYPE_SPHERE, {3, 4, 5}, {0, 0, 0});
                             t.Add(TYPE_SPHERE, {-20, 8, 7}, {1e-6, 0, 0});
                             t.Add(TYPE_SPHERE, {-40, 8, 7}, {-1e-3, 0, 0});
                             t.Add(TYPE_TUBE, {0, -30, 40}, {1, 1e-6, 2e-6});
                         },
                         rays});
    }
    {
        std::vector<RAY> rays = GrazingRays({0, 0, 10}, 2);
        for (RAY r : GrazingRays({40, -7, 9000}, 0.001)) rays.push_back(r);
        for (RAY r : GrazingRays({-3000, 5, 12000}, 1000)) rays.push_back(r);
        for (RAY r : GrazingRays({10, 10, 10}, 1e-160)) rays.push_back(r);
        cases.push_back({"grazing spheres of every size",
                         [](TestScene& t) {
                             t.Add(TYPE_SPHERE, {0, 0, 10}, {2, 0, 0});
                             t.Add(TYPE_SPHERE, {40, -7, 9000}, {0.001, 0, 0});
                             t.Add(TYPE_SPHERE, {-3000, 5, 12000}, {-1000, 0, 0});
                             t.Add(TYPE_SPHERE, {10, 10, 10}, {1e-160, 0, 0});
                         },
                         rays});
    }
    {
        // Rays from points on the surface (where the first ray met it) on in several
        // directions; the surface points are found when the case runs (see below).
        cases.push_back({"origins on a surface",
                         [](TestScene& t) {
                             t.Add(TYPE_SPHERE, {0, 0, 10}, {2, 0, 0});
                             t.Add(TYPE_SPHERE, {1, 0.5, 13}, {1.5, 0, 0});
                             t.Add(TYPE_TUBE, {0, 3, 20}, {1, 2, 1});
                             t.Add(TYPE_PLANE, {0, -2, 0}, {0, 1, 0});
                         },
                         {}});
    }
    for (bool sphereFirst : {true, false}) {
        cases.push_back(
            {sphereFirst ? "equal distances, sphere first" : "equal distances, plane first",
             [sphereFirst](TestScene& t) {
                 // A sphere and a plane meeting the ray at 8, and two equal spheres.
                 if (sphereFirst) t.Add(TYPE_SPHERE, {0, 0, 10}, {2, 0, 0});
                 t.Add(TYPE_PLANE, {0, 0, 8}, {0, 0, -1});
                 if (!sphereFirst) t.Add(TYPE_SPHERE, {0, 0, 10}, {2, 0, 0});
                 t.Add(TYPE_SPHERE, {5, 0, 30}, {1, 0, 0});
                 t.Add(TYPE_SPHERE, {5, 0, 30}, {-1, 0, 0});
             },
             {Ray({0, 0, 0}, {0, 0, 1}), Ray({5, 0, 0}, {0, 0, 1}), Ray({5, 0.5, 0}, {0, 0, 1}),
              Ray({0, 1, 0}, {0, 0, 1})}});
    }
    {
        std::vector<RAY> rays;
        for (int i = -12; i <= 12; ++i) {
            rays.push_back(Ray({0.25 * i, 0.1 * i, 0}, {0, 0, 1}));
            rays.push_back(Ray({0, 0, 0}, {0.02 * i, 0.013 * i, 1}));
            rays.push_back(Ray({-30, 0.2 * i, 8.5}, {1, 0, 0.01 * i}));
        }
        cases.push_back({"cavities and AND links",
                         [](TestScene& t) {
                             t.Add(TYPE_PLANE, {0, 0, 40}, {0, 0, -1});
                             ED_OBJ* a = t.Add(TYPE_SPHERE, {0, 0, 10}, {2, 0, 0});
                             t.AddOperand(a, TYPE_SPHERE | OP_AND_NOT, {0, 0, 8}, {1, 0, 0});
                             t.Add(TYPE_SPHERE, {0, 0, 20}, {3, 0, 0});
                             t.Add(TYPE_SPHERE, {1.5, 1, 6}, {0.5, 0, 0});
                             // A half ball: AND with a plane, and one clipped by a far ball.
                             ED_OBJ* half = t.Add(TYPE_SPHERE, {-2, 0, 14}, {2, 0, 0});
                             t.AddOperand(half, TYPE_PLANE | OP_AND, {-2, 0, 14}, {0, 1, 0});
                             ED_OBJ* gone = t.Add(TYPE_SPHERE, {2, 0, 25}, {2, 0, 0});
                             t.AddOperand(gone, TYPE_SPHERE | OP_AND, {100, 0, 0}, {1, 0, 0});
                             t.Add(TYPE_PLANE, {0, 0, 35}, {0, 0, -1});
                             ED_OBJ* cut = t.Add(TYPE_TUBE, {0, 0, 30}, {1, 1, 1});
                             t.AddOperand(cut, TYPE_SPHERE | OP_AND_NOT, {0, 0, 29}, {0.8, 0, 0});
                             t.AddOperand(cut, TYPE_QUADRIC | OP_AND, {0, 0, 30}, {1, 1, 1});
                         },
                         rays});
    }
    cases.push_back(
        {"a cavity hit before a nearer object",
         [](TestScene& t) {
             // Along z the cavity's wall is found at 1 from where the ray enters the
             // cut-out; the ball at 5, later in the list, is then passed over although
             // it is nearer.
             ED_OBJ* a = t.Add(TYPE_SPHERE, {0, 0, 10}, {2, 0, 0});
             t.AddOperand(a, TYPE_SPHERE | OP_AND_NOT, {0, 0, 8}, {1, 0, 0});
             t.Add(TYPE_SPHERE, {0, 0, 5}, {1, 0, 0});
         },
         {Ray({0, 0, 0}, {0, 0, 1}), Ray({0.1, 0, 0}, {0, 0, 1}), Ray({0, 0, 0}, {0.01, 0, 1})}});
    {
        std::vector<RAY> rays;
        for (int i = -20; i <= 20; ++i) {
            rays.push_back(Ray({0.2 * i, 0, 0}, {0, 0, 1}));
            rays.push_back(Ray({0, 0.2 * i, 20}, {0, 0, -1}));
        }
        cases.push_back({"an operand reaching outside its parent",
                         [](TestScene& t) {
                             ED_OBJ* a = t.Add(TYPE_SPHERE, {0, 0, 10}, {2, 0, 0});
                             t.AddOperand(a, TYPE_SPHERE | OP_AND_NOT, {0, 0, 7}, {3, 0, 0});
                             t.AddOperand(a, TYPE_SPHERE | OP_AND_NOT, {2, 0, 10}, {1.5, 0, 0});
                             t.Add(TYPE_SPHERE, {0, 0, 16}, {2, 0, 0});
                         },
                         rays});
    }
    {
        std::vector<RAY> rays;
        for (double y : {0.0, 0.5, 1.0, -1.0, 1 + 0x1.0p-52, 1 - 0x1.0p-52, 1.5}) {
            for (double dx : {1.0, -1.0}) {
                rays.push_back(RAY{{-50, y, 0}, {dx, 0, 0}});
                rays.push_back(RAY{{-50, 0, 2 * y}, {dx, 0, 0}});
                rays.push_back(Ray({-50, y, 0}, {dx, 1e-9, 0}));
                rays.push_back(Ray({-50, y, 0}, {dx, 0, -1e-12}));
                rays.push_back(RAY{{-50, y, 0}, {dx, 1e-170, 0}});
            }
        }
        cases.push_back({"tubes parallel to x",
                         [](TestScene& t) {
                             t.Add(TYPE_TUBE, {0, 0, 0}, {1, 1, 2});
                             t.Add(TYPE_TUBE, {5, 0, 0}, {1, -1, -2});
                             t.Add(TYPE_TUBE, {0, 40, 0}, {1, 1e-140, 1e140});
                         },
                         rays});
    }
    {
        const double h = 1e300;
        cases.push_back(
            {"coordinates near 1e300",
             [h](TestScene& t) {
                 t.Add(TYPE_SPHERE, {h, 0, 0}, {1, 0, 0});
                 t.Add(TYPE_SPHERE, {h, h, h}, {1e290, 0, 0});
                 t.Add(TYPE_SPHERE, {-h, 0, 3}, {1e150, 0, 0});
                 t.Add(TYPE_TUBE, {0, h, h}, {1, 2, 3});
             },
             {Ray({h - 5, 0, 0}, {1, 0, 0}), Ray({h - 5, 0.5, 0}, {1, 0, 0.001}),
              Ray({h, 0, -3}, {0, 0, 1}), Ray({0, 0, 0}, {1, 0, 0}), Ray({0, 0, 0}, {1, 1, 1}),
              Ray({h, h, h - 2e290}, {0, 0, 1}), Ray({h, h, 0}, {0, 0, 1}),
              Ray({-h, 0, 0}, {0, 0, 1}), Ray({-h + 1e150, 0, -h}, {0, 0, 1}),
              Ray({0, h, h - 10}, {0, 0, 1}), Ray({0, h, h}, {1, 0, 0})}});
    }
    cases.push_back(
        {"NaN and infinities",
         [](TestScene& t) {
             t.Add(TYPE_SPHERE, {0, 0, 10}, {NaN, 0, 0});
             t.Add(TYPE_SPHERE, {NaN, 0, 12}, {1, 0, 0});
             t.Add(TYPE_SPHERE, {0, 0, 14}, {INF, 0, 0});
             t.Add(TYPE_SPHERE, {0, INF, 14}, {1, 0, 0});
             t.Add(TYPE_TUBE, {0, 0, 16}, {1, NaN, 1});
             t.Add(TYPE_TUBE, {0, 0, 16}, {1, INF, 1});
             t.Add(TYPE_PLANE, {0, 0, 18}, {NaN, 0, 1});
             t.Add(TYPE_SPHERE, {0, 0, 20}, {1, 0, 0});
         },
         {RAY{{0, 0, 0}, {0, 0, 1}}, RAY{{NaN, 0, 0}, {0, 0, 1}}, RAY{{0, 0, 0}, {NaN, 0, 1}},
          RAY{{0, 0, -INF}, {0, 0, 1}}, RAY{{0, 0, 0}, {0, 0, INF}}, RAY{{0, 0, 0}, {0, 0, 0}},
          RAY{{0, 0, 20}, {0, 0, 0}}, RAY{{0, 0, 0}, {0, 0, 2}}, RAY{{0, 0, 0}, {0, 0, 1 + 1e-10}},
          RAY{{0.5, 0, 0}, {0, 0, 1}}}});
    return cases;
}

TEST(ObjectIndexTest, ConstructedCasesGiveThePlainSearchsHits) {
    for (const Case& c : ConstructedCases()) {
        for (int leafSize : {1, ObjectIndex::DEFAULT_LEAF_SIZE}) {
            SCOPED_TRACE(testing::Message() << c.name << ", leaves of " << leafSize);
            TestScene t;
            Fillers(t, 20, 500);
            c.build(t);
            Fillers(t, 20, 800);
            Twin twin(t.scene, leafSize);
            ASSERT_GT(twin.index().boxed(), 20u);
            std::vector<RAY> rays = c.rays;
            if (rays.empty()) {
                // Rays from where rays from the origin meet a surface, in many directions.
                for (int i = 0; i < 60; ++i) {
                    VECTOR p;
                    if (!twin.PlainHitPoint(
                            Ray({0, 0, 0}, {0.05 * (i % 7 - 3), 0.04 * (i % 5 - 2), 1}), &p)) {
                        continue;
                    }
                    rays.push_back(Ray(p, {0.1 * (i % 11 - 5), 0.3 * (i % 3 - 1), 1}));
                    rays.push_back(Ray(p, {0.1 * (i % 11 - 5), 0.3 * (i % 3 - 1), -1}));
                }
                ASSERT_GT(rays.size(), 60u);
            }
            for (RAY ray : rays) {
                EXPECT_TRUE(twin.Agree(ray));
            }
        }
    }
}

// Seeded scenes of every primitive with boolean operands of every kind, and rays from random
// points, from points on surfaces, and along the axes.
class RandomScene {
  public:
    explicit RandomScene(std::uint64_t seed) : random_(seed) {}

    void Build(TestScene& t, int objects) {
        for (int n = 0; n < objects; ++n) {
            ED_OBJ* o = AddPrimitive(t, nullptr, Point(20));
            if (Uniform() < 0.3) {
                const int operands = 1 + static_cast<int>(Uniform() * 3);
                for (int k = 0; k < operands; ++k) {
                    AddPrimitive(t, o, VecAdd(o->pos, Point(3)));
                }
            }
        }
    }

    RAY NextRay(double extent = 30) {
        const VECTOR o = Point(extent);
        const double axis = Uniform();
        if (axis < 0.1) {
            // Along an axis: the other components are exactly zero.
            const int a = static_cast<int>(Uniform() * 3);
            const double sign = Uniform() < 0.5 ? -1 : 1;
            return RAY{o, VECTOR{a == 0 ? sign : 0.0, a == 1 ? sign : 0.0, a == 2 ? sign : 0.0}};
        }
        return Ray(o, Point(1));
    }

    RAY RayFrom(VECTOR p) { return Ray(p, Point(1)); }

    double Uniform() { return static_cast<double>(random_() >> 11) * 0x1.0p-53; }

  private:
    VECTOR Point(double extent) {
        return VECTOR{extent * (2 * Uniform() - 1), extent * (2 * Uniform() - 1),
                      extent * (2 * Uniform() - 1)};
    }

    ED_OBJ* AddPrimitive(TestScene& t, ED_OBJ* parent, VECTOR pos) {
        const double kind = Uniform();
        const std::uint16_t link = parent == nullptr ? 0 : (Uniform() < 0.5 ? OP_AND : OP_AND_NOT);
        const double size = 0.2 + 5 * Uniform();
        std::uint16_t type;
        VECTOR dims;
        if (kind < 0.45) {
            type = TYPE_SPHERE;
            dims = {Uniform() < 0.1 ? -size : size, 0, 0};
        } else if (kind < 0.6) {
            type = TYPE_PLANE;
            dims = Point(1);
        } else if (kind < 0.8) {
            type = TYPE_TUBE;
            dims = {1, size, 0.2 + 5 * Uniform()};
        } else {
            type = TYPE_QUADRIC;
            dims = {1, 1, 1};
        }
        ED_OBJ* o = parent == nullptr ? t.Add(type | link, pos, dims)
                                      : t.AddOperand(parent, type | link, pos, dims);
        if (type == TYPE_QUADRIC) {
            // An ellipsoid, a hyperboloid or a cone: signs of the squares drawn at random.
            const auto square = [&] { return (Uniform() < 0.7 ? 1 : -1) * (0.1 + Uniform()); };
            t.AddQuadric(
                o, {square(), square(), square(), 0.2 * (Uniform() - 0.5), 0,
                    0.2 * (Uniform() - 0.5), Uniform() - 0.5, 0, Uniform() - 0.5, -size * size});
        }
        return o;
    }

    std::mt19937_64 random_;
};

TEST(ObjectIndexTest, RandomScenesWithBooleansGiveThePlainSearchsHits) {
    int served = 0;
    int rays = 0;
    for (std::uint64_t seed = 1; seed <= 16; ++seed) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        RandomScene random(seed);
        TestScene t;
        random.Build(t, 20 + static_cast<int>(seed * 7 % 60));
        const int leafSize = seed % 2 == 0 ? 1 : ObjectIndex::DEFAULT_LEAF_SIZE;
        Twin twin(t.scene, leafSize);
        // More boxes than one leaf holds: the hierarchy, not the plain search, answers.
        ASSERT_GT(twin.index().boxed(), static_cast<std::size_t>(leafSize));
        for (int n = 0; n < 1500; ++n) {
            RAY ray = random.NextRay();
            ASSERT_TRUE(twin.Agree(ray));
            // Go on from where the ray met a surface, as shadow, transmitted and reflected
            // rays do.
            VECTOR p;
            if (twin.PlainHitPoint(ray, &p)) {
                const RAY on = random.RayFrom(p);
                ASSERT_TRUE(twin.Agree(on));
                served += IndexServes(on);
                ++rays;
            }
            served += IndexServes(ray);
            ++rays;
        }
    }
    // The comparison is over rays the index itself answered.
    EXPECT_GT(served, rays * 9 / 10);
}

// A field of spheres and tubes with planes and objects with a cavity among them; returns the
// number of boxed objects.
int AddField(RandomScene& random, TestScene& t, int objects) {
    int boxed = 0;
    // The field follows what the scene holds already; each object goes after the one before.
    ED_OBJ* last = t.scene->objects;
    while (last != nullptr && last->next != nullptr) last = last->next;
    for (int n = 0; n < objects; ++n) {
        const double u = random.Uniform();
        const VECTOR centre{400 * random.Uniform() - 200, 400 * random.Uniform() - 200,
                            400 * random.Uniform() - 200};
        if (n % 2999 == 0) {
            last = t.AddAfter(last, TYPE_PLANE, centre,
                              {random.Uniform() - 0.5, 1, random.Uniform() - 0.5});
            continue;
        }
        ++boxed;
        if (u < 0.8) {
            ED_OBJ* ball = t.AddAfter(last, TYPE_SPHERE, centre, {0.5 + random.Uniform(), 0, 0});
            last = ball;
            if (n % 1999 == 0) {
                t.AddOperand(ball, TYPE_SPHERE | OP_AND_NOT, VecAdd(centre, {0.5, 0, 0}),
                             {0.6, 0, 0});
            }
        } else {
            last = t.AddAfter(last, TYPE_TUBE, centre,
                              {1, 0.2 + random.Uniform(), 0.2 + random.Uniform()});
        }
    }
    return boxed;
}

// A hierarchy large enough to be built on several threads answers like one built on one.
TEST(ObjectIndexTest, AnIndexBuiltOnThreadsGivesThePlainSearchsHits) {
    // Enough objects that the list is gathered, and the first parts binned and partitioned, in
    // runs on several threads; planes and objects with a cavity among them, in every run.
    RandomScene random(99);
    TestScene t;
    const int boxed = AddField(random, t, 20000);
    Twin twin(t.scene, ObjectIndex::DEFAULT_LEAF_SIZE, 8);
    ASSERT_EQ(twin.index().boxed(), static_cast<std::size_t>(boxed));
    for (int n = 0; n < 300; ++n) {
        ASSERT_TRUE(twin.Agree(random.NextRay(250)));
    }
}

// The list is gathered in stretches and large parts are partitioned in blocks on the threads
// given; the hierarchy is the same node for node whatever their number.
TEST(ObjectIndexTest, EveryThreadCountBuildsTheSameHierarchy) {
    for (const int objects : {0, 1, 5000, 70000}) {
        RandomScene random(static_cast<std::uint64_t>(objects));
        TestScene t;
        AddField(random, t, objects);
        const ObjectIndex one(t.scene->objects, {ObjectIndex::DEFAULT_LEAF_SIZE, 1});
        for (const int threads : {2, 3, 8, 15, 16}) {
            const ObjectIndex many(t.scene->objects, {ObjectIndex::DEFAULT_LEAF_SIZE, threads});
            EXPECT_TRUE(one.SameHierarchy(many))
                << objects << " objects, " << threads << " threads";
        }
        if (objects > 1000) {
            // The comparison sees a hierarchy that differs.
            const ObjectIndex other(t.scene->objects, {2, 8});
            EXPECT_FALSE(one.SameHierarchy(other)) << objects << " objects";
        }
    }
}

// A node's float box for a child holds the child's double box, on a table of awkward boxes,
// and setting one child leaves the other as it was.
TEST(ObjectIndexTest, ANodesFloatBoxesHoldTheDoubleBoxes) {
    const ObjectIndex::Box boxes[] = {
        {{0.1, -0.1, 1.0 / 3, 0.2, 0.0, 2.0 / 3}},
        {{-0.0, 0.0, -0.0, 0.0, -0.0, 0.0}},
        {{16777217.0, -16777219.0, 1e-310, 16777219.0, -16777217.0, 1e-300}},
        {{-1e300, -DBL_MAX, -0x1.0p-150, 1e300, DBL_MAX, 0x1.0p-150}},
        {{-INF, 3.5, -1e-46, INF, 3.5 + 0x1.0p-40, 1e-46}},
        {{1e38, 3.4028235677973366e38, -3.4028235677973366e38, 3.4028235677973366e38, 3.5e38,
          -1e38}},
    };
    for (const ObjectIndex::Box& box : boxes) {
        for (int c = 0; c < 2; ++c) {
            SCOPED_TRACE(testing::Message() << "box from " << box.b[0] << ", child " << c);
            ObjectIndex::Node node{};
            node.Hold(1 - c, ObjectIndex::Box{{1, 2, 3, 4, 5, 6}});
            node.Hold(c, box);
            for (int a = 0; a < 3; ++a) {
                EXPECT_LE(static_cast<double>(node.bounds[a][0][c]), box.b[a]) << "axis " << a;
                EXPECT_GE(static_cast<double>(node.bounds[a][1][c]), box.b[a + 3]) << "axis " << a;
                // No wider than it needs to be: the next float inward is not outside the box.
                EXPECT_GT(static_cast<double>(std::nextafter(node.bounds[a][0][c], HUGE_VALF)),
                          box.b[a]);
                EXPECT_LT(static_cast<double>(std::nextafter(node.bounds[a][1][c], -HUGE_VALF)),
                          box.b[a + 3]);
                EXPECT_EQ(node.bounds[a][0][1 - c], a + 1);
                EXPECT_EQ(node.bounds[a][1][1 - c], a + 4);
            }
        }
    }
}

TEST(ObjectIndexTest, AnotherTableGoesToThePlainSearch) {
    TestScene t;
    Fillers(t, 10, 20);
    ED_OBJ* sphere = t.Add(TYPE_SPHERE, {0, 0, 10}, {2, 0, 0});
    const ObjectIndex index(t.scene->objects);
    EXPECT_EQ(index.size(), 11u);
    // A table of another length, here the sphere alone, is searched as a plain list.
    const HIT hit = index.NearestHit(RAY{{0, 0, 0}, {0, 0, 1}}, std::vector<ED_OBJ*>{sphere});
    EXPECT_EQ(hit.object, sphere);
    EXPECT_EQ(hit.distance, 8);
    const ObjectIndex empty(nullptr);
    EXPECT_EQ(empty.NearestHit(RAY{{0, 0, 0}, {0, 0, 1}}, {}).object, nullptr);
}

}  // namespace
