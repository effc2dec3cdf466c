// The tracer window's index follows the scene: it is built again exactly when something it
// reads of the top-level objects changed, and whatever changed, the colours traced through it
// are the plain search's, bit for bit.

#include "win/tracer/tracer_index.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "core/engine/nearest_hit.h"
#include "core/engine/trace.h"
#include "core/engine/vector.h"
#include "core/scene/record_list.h"
#include "testing/random_scene.h"
#include "win/tracer/tracer_test_support.h"

namespace {

constexpr int WIDTH = 48;
constexpr int HEIGHT = 36;

// The picture's camera rays, row by row.
template <class Visit>
void ForEachRay(const SCENE* scene, Visit visit) {
    for (int y = HEIGHT / 2; y > HEIGHT / 2 - HEIGHT; --y) {
        for (int x = -WIDTH / 2; x < WIDTH - WIDTH / 2; ++x) visit(CameraRay(x, y, WIDTH, scene));
    }
}

// The top-level object of that kind that the most pixels of the picture show, so that a change
// of it shows in the picture.
ED_OBJ* Visible(SCENE* scene, std::function<bool(const ED_OBJ*)> wanted) {
    std::vector<std::pair<ED_OBJ*, int>> shown;
    for (ED_OBJ* o = scene->objects; o; o = o->next) {
        if (wanted(o)) shown.push_back({o, 0});
    }
    ForEachRay(scene, [&](RAY ray) {
        const ED_OBJ* hit = NearestHit(ray, scene->objects).object;
        for (auto& [o, pixels] : shown) pixels += o == hit;
    });
    auto most = std::max_element(shown.begin(), shown.end(),
                                 [](const auto& a, const auto& b) { return a.second < b.second; });
    if (most == shown.end() || most->second == 0) {
        ADD_FAILURE() << "the picture shows no such object";
        return scene->objects;
    }
    return most->first;
}

bool Sphere(const ED_OBJ* o) { return TypeCode(o->type) == TYPE_SPHERE && !o->operands; }
bool Tube(const ED_OBJ* o) { return TypeCode(o->type) == TYPE_TUBE && !o->operands; }
bool Plane(const ED_OBJ* o) { return TypeCode(o->type) == TYPE_PLANE && !o->operands; }
ED_OBJ* VisibleSphere(SCENE* scene) { return Visible(scene, Sphere); }

// Moves the object to the second place of the list, right behind the wall.
ED_OBJ* ToSecondPlace(SCENE* scene, ED_OBJ* object) {
    Unlink(&scene->objects, object);
    Link(&scene->objects, scene->objects, object);
    return object;
}

ED_OBJ* AddSphere(RecordAllocator& alloc, ED_OBJ** head, ED_OBJ* after, VECTOR pos, double r) {
    return AddObject(alloc, head, after, TYPE_SPHERE, pos, {r, r, r});
}

// Every kind of object, operands of both kinds, linked objects: 80 top-level objects, and at
// the head of the list a wall behind them all, which shows wherever an object's operands
// reject its point.
SCENE* MixedScene(RecordAllocator& alloc) {
    SCENE* scene = RandomScene(alloc, 80, 21, SceneMix::AllKinds);
    if (scene) AddObject(alloc, &scene->objects, nullptr, TYPE_PLANE, {0, 0, 400}, {0, 0, -1});
    return scene;
}

// How many pixels of the picture traced through the context differ from the plain search's:
// in the bits of the colour, or in the object and distance of the first hit (a change in the
// shade can leave the colour as it was). The picture shows more than the background.
int DifferingPixels(SCENE* scene, const TraceContext& context) {
    int differing = 0;
    int coloured = 0;
    ForEachRay(scene, [&](RAY ray) {
        const VECTOR plain = Trace(ray, 0, {scene});
        const VECTOR indexed = Trace(ray, 0, context);
        const HIT plainHit = NearestHit(ray, scene->objects);
        const HIT indexedHit = NearestHit(ray, context);
        if (std::memcmp(&plain, &indexed, sizeof plain) != 0 ||
            plainHit.object != indexedHit.object ||
            std::memcmp(&plainHit.distance, &indexedHit.distance, sizeof(double)) != 0) {
            ++differing;
        }
        if (plain.x != 0 || plain.y != 0 || plain.z != 0) ++coloured;
    });
    EXPECT_GT(coloured, WIDTH * HEIGHT / 4);
    return differing;
}

// Each change made to a fresh scene after the index was built: whether the index must be
// built again, and whether an index kept from before would show it (false where the change
// shows in no pixel, or where tracing through the stale index would read released records).
TEST(TracerIndex, IsBuiltAgainExactlyWhenWhatItReadsChanged) {
    using Change = std::function<void(RecordAllocator&, SCENE*)>;
    struct Case {
        const char* change;
        bool rebuilds;
        bool staleShows;
        Change apply;
        Change before = {};  // made before the index is first built
    };
    const Case cases[] = {
        {"nothing", false, false, [](RecordAllocator&, SCENE*) {}},
        // The index reads these from the records themselves, ray by ray, or never.
        {"a sphere's rotation", false, false,
         [](RecordAllocator&, SCENE* s) {
             VisibleSphere(s)->rot = {10, 20, 30};
         }},
        {"a sphere's texture", false, false,
         [](RecordAllocator&, SCENE* s) { VisibleSphere(s)->tex->func = FUNC_CHESS; }},
        {"an operand's position and size", false, false,
         [](RecordAllocator&, SCENE* s) {
             ED_OBJ* b =
                 Visible(s, [](const ED_OBJ* o) { return o->operands != nullptr; })->operands;
             b->pos.x += 7;
             b->size = VecScale(b->size, 0.5);
         }},
        {"a quadric's coefficients", false, false,
         [](RecordAllocator&, SCENE* s) {
             Visible(s, [](const ED_OBJ* o) {
                 return TypeCode(o->type) == TYPE_QUADRIC;
             })->quadric->k *= 0.5;
         }},
        {"the scratch roots", false, false,
         [](RecordAllocator&, SCENE* s) { VisibleSphere(s)->t_near = 5; }},
        {"the camera", false, false, [](RecordAllocator&, SCENE* s) { s->cam_pos.y += 3; }},
        // What the index copies or decides from.
        {"a position by one unit in the last place", true, false,
         [](RecordAllocator&, SCENE* s) {
             ED_OBJ* o = VisibleSphere(s);
             o->pos.y = std::nextafter(o->pos.y, HUGE_VAL);
         }},
        {"a position from 0 to -0", true, false,
         [](RecordAllocator&, SCENE* s) { VisibleSphere(s)->pos.z = -0.0; },
         [](RecordAllocator&, SCENE* s) { VisibleSphere(s)->pos.z = 0.0; }},
        {"a sphere's position", true, true,
         [](RecordAllocator&, SCENE* s) { VisibleSphere(s)->pos.x += 8; }},
        {"a radius", true, true,
         [](RecordAllocator&, SCENE* s) { VisibleSphere(s)->size.x *= 1.5; }},
        {"a tube's semi-axes", true, true,
         [](RecordAllocator&, SCENE* s) {
             ED_OBJ* tube = Visible(s, Tube);
             tube->size.y *= 2;
             tube->size.z *= 2;
         }},
        // The index tests planes on their records, so a kept index shows the new normal too.
        {"a plane's normal", true, false,
         [](RecordAllocator&, SCENE* s) {
             Visible(s, Plane)->size = {0, 0.6, -0.8};
         }},
        {"a type code", true, true,
         [](RecordAllocator&, SCENE* s) { VisibleSphere(s)->type = TYPE_TUBE; }},
        // The operands of an object with no cavity before it in the list: whether it has any,
        // and whether one is AND NOT, decides whether its hit stands alone.
        {"an AND operand made AND NOT", true, true,
         [](RecordAllocator&, SCENE* s) {
             ED_OBJ* b = s->objects->next->operands;
             b->type = static_cast<std::uint16_t>((b->type & ~OP_AND) | OP_AND_NOT);
         },
         [](RecordAllocator& alloc, SCENE* s) {
             // Close before the camera, second in the list, a sphere cut down to its near half
             // by a plane through its centre.
             ED_OBJ* o = AddSphere(alloc, &s->objects, s->objects, {0, -4, -75}, 6);
             ASSERT_NE(o, nullptr);
             ED_OBJ* b = AddObject(alloc, &o->operands, nullptr, TYPE_PLANE, o->pos, {0, 0, 1});
             ASSERT_NE(b, nullptr);
             b->type |= OP_AND;
             // Right behind it in the list, a small sphere just in front of it: once the near
             // half is cut away, the cut face is a cavity hit, whose distance (measured from
             // the cut surface) is below the small sphere's roots.
             ASSERT_NE(AddSphere(alloc, &s->objects, o, {0, -4, -89}, 1.5), nullptr);
         }},
        {"an operand given to an object without one", true, true,
         [](RecordAllocator& alloc, SCENE* s) {
             // An AND operand inside it: the sphere shows nowhere.
             ED_OBJ* o = s->objects->next;
             ED_OBJ* b = AddSphere(alloc, &o->operands, nullptr, o->pos, 1);
             ASSERT_NE(b, nullptr);
             b->type |= OP_AND;
         },
         [](RecordAllocator&, SCENE* s) { ToSecondPlace(s, VisibleSphere(s)); }},
        {"the head object released", true, false,
         [](RecordAllocator& alloc, SCENE* s) { ReleaseObject(alloc, &s->objects, s->objects); }},
        {"an object added at the end", true, true,
         [](RecordAllocator& alloc, SCENE* s) {
             ED_OBJ* last = s->objects;
             while (last->next) last = last->next;
             ASSERT_NE(AddSphere(alloc, &s->objects, last, {0, 0, -60}, 10), nullptr);
         }},
        {"two objects swapped", true, false,
         [](RecordAllocator&, SCENE* s) {
             ED_OBJ* second = s->objects->next;
             Unlink(&s->objects, second);
             Link(&s->objects, static_cast<ED_OBJ*>(nullptr), second);
         }},
        {"a record moved to another address with the same values", true, false,
         [](RecordAllocator& alloc, SCENE* s) {
             ED_OBJ* old = VisibleSphere(s);
             ED_OBJ* fresh = CreateInList(alloc, &s->objects, old);
             ASSERT_NE(fresh, nullptr);
             AssignValue(fresh, *old);
             old->tex = nullptr;
             old->operands = old->linked = nullptr;
             old->quadric = nullptr;
             ReleaseObject(alloc, &s->objects, old);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        HeapAllocator heap;
        SCENE* scene = MixedScene(heap);
        ASSERT_NE(scene, nullptr);
        if (c.before) c.before(heap, scene);

        TracerIndex index;
        TracerIndex stale;
        index.Update(scene);
        stale.Update(scene);
        ASSERT_EQ(index.Builds(), 1);
        ASSERT_NE(index.Context(scene).index, nullptr);
        c.apply(heap, scene);
        index.Update(scene);
        EXPECT_EQ(index.Builds(), c.rebuilds ? 2 : 1);

        const TraceContext context = index.Context(scene);
        ASSERT_NE(context.index, nullptr);
        std::size_t count = 0;
        for (const ED_OBJ* o = scene->objects; o; o = o->next) ++count;
        EXPECT_EQ(index.Objects(), count);
        EXPECT_EQ(DifferingPixels(scene, context), 0);
        if (c.staleShows) {
            EXPECT_GT(DifferingPixels(scene, stale.Context(scene)), 0);
        }

        ReleaseScene(heap, scene);
        EXPECT_EQ(heap.live(), 0);
    }
}

// Numbers are compared by their bits: a NaN that stays is no change, however it compares.
TEST(TracerIndex, ANaNThatStaysKeepsTheIndex) {
    HeapAllocator heap;
    SCENE* scene = MixedScene(heap);
    ASSERT_NE(scene, nullptr);
    VisibleSphere(scene)->pos.x = std::numeric_limits<double>::quiet_NaN();
    TracerIndex index;
    index.Update(scene);
    index.Update(scene);
    EXPECT_EQ(index.Builds(), 1);
    EXPECT_EQ(DifferingPixels(scene, index.Context(scene)), 0);
    ReleaseScene(heap, scene);
}

// Without a scene, and for the plain search, nothing is held and every ray tests every
// object; a context asked for another scene than the index's is plain too.
TEST(TracerIndex, IsReleasedWithoutASceneAndForThePlainSearch) {
    HeapAllocator heap;
    SCENE* scene = MixedScene(heap);
    SCENE* other = MixedScene(heap);
    ASSERT_NE(scene, nullptr);
    ASSERT_NE(other, nullptr);

    TracerIndex index;
    EXPECT_EQ(index.Context(scene).index, nullptr);
    index.Update(scene);
    EXPECT_GT(index.MemoryBytes(), 0u);
    EXPECT_EQ(index.Context(other).index, nullptr);
    EXPECT_EQ(index.Context(other).scene, other);

    // Another scene, even of the same values, is indexed anew.
    index.Update(other);
    EXPECT_EQ(index.Builds(), 2);
    EXPECT_NE(index.Context(other).index, nullptr);
    EXPECT_EQ(index.Context(scene).index, nullptr);

    index.Update(nullptr);
    EXPECT_EQ(index.Objects(), 0u);
    EXPECT_EQ(index.MemoryBytes(), 0u);
    EXPECT_EQ(index.Context(other).index, nullptr);

    index.Update(scene);
    index.SetSearch(TracerIndex::Search::Plain);
    EXPECT_EQ(index.MemoryBytes(), 0u);
    index.Update(scene);
    EXPECT_EQ(index.Builds(), 3);
    const TraceContext plain = index.Context(scene);
    EXPECT_EQ(plain.index, nullptr);
    EXPECT_EQ(plain.scene, scene);

    index.SetSearch(TracerIndex::Search::Indexed);
    index.Update(scene);
    EXPECT_EQ(index.Builds(), 4);
    index.Release();
    EXPECT_EQ(index.MemoryBytes(), 0u);
    EXPECT_EQ(index.Context(scene).index, nullptr);

    ReleaseScene(heap, scene);
    ReleaseScene(heap, other);
}

}  // namespace

namespace {

// With the project's revision the index looks at the objects only when the revision moved: the
// same revision keeps it whatever the records hold, a new one compares and builds again only
// for a change it reads, and another scene is always another index.
TEST(TracerIndex, GivenTheRevisionLooksAtTheObjectsOnlyWhenItMoved) {
    HeapAllocator heap;
    SCENE* scene = RandomScene(heap, 50, 3);
    TracerIndex index;
    index.Update(scene, 7);
    ASSERT_EQ(index.Builds(), 1);
    scene->objects->pos.x += 1;  // not announced: the revision says nothing changed
    index.Update(scene, 7);
    EXPECT_EQ(index.Builds(), 1);
    index.Update(scene, 8);
    EXPECT_EQ(index.Builds(), 2);
    index.Update(scene, 9);  // a change of something the index does not read
    EXPECT_EQ(index.Builds(), 2);
    SCENE* other = RandomScene(heap, 50, 4);
    index.Update(other, 9);
    EXPECT_EQ(index.Builds(), 3);
    index.Release();
    index.Update(other, 9);  // released: built again at the same revision
    EXPECT_EQ(index.Builds(), 4);
    ReleaseScene(heap, other);
    ReleaseScene(heap, scene);
}

}  // namespace
