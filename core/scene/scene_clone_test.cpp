/*
 * Judges the deep copies by three measures: the allocator's live count tells how many records
 * exist, the written bytes tell the content and list order, and sets of addresses tell whether two
 * trees share a record. The tests build a source tree, copy it whole or in part, compare, then
 * release what they built. Where a live count is checked after a release, it must fall back to
 * what it was before the copy, so a leaked record shows as a surplus.
 */
#include "core/scene/scene_clone.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "core/scene/scene_file.h"
#include "core/scene/scene_test_support.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using namespace scene_test;

// The rich scene with its sphere marked, so that the copy is seen to keep the mark.
SCENE* Sample(RecordAllocator& alloc) {
    SCENE* scene = RichScene(alloc);
    scene->objects->flags = FLAG_MARKED;
    return scene;
}

// Every record address reachable from the scene.
void Collect(const ED_OBJ* first, std::set<const void*>* out) {
    // Siblings are walked by the loop and child lists by recursion, so this suits only shallow
    // trees. An empty list ends the loop at once, which is why the calls below need no null check.
    for (const ED_OBJ* o = first; o != nullptr; o = o->next) {
        out->insert(o);
        if (o->quadric != nullptr) out->insert(o->quadric);
        for (const TEX* t = o->tex; t != nullptr; t = t->next) {
            out->insert(t);
            for (const COL* c = t->cols; c != nullptr; c = c->next) out->insert(c);
        }
        Collect(o->linked, out);
        Collect(o->operands, out);
    }
}
std::set<const void*> Records(const SCENE* scene) {
    std::set<const void*> out{scene};
    Collect(scene->objects, &out);
    Collect(scene->lights, &out);
    return out;
}

TEST(SceneClone, CopyHasTheSameContentAndSharesNoRecord) {
    TestAllocator alloc;
    SCENE* scene = Sample(alloc);
    const int original = alloc.live();
    SCENE* copy = CloneScene(alloc, scene);
    ASSERT_NE(copy, nullptr);
    // One copy takes exactly as many records as its source, so the count doubles.
    EXPECT_EQ(alloc.live(), 2 * original);
    // The stored form holds every field and the order of every list.
    auto bytes = [](const SCENE* s) {
        return Written([&](std::FILE* f) { return WriteScene(f, s); });
    };
    EXPECT_EQ(bytes(copy), bytes(scene));
    std::set<const void*> a = Records(scene), b = Records(copy);
    // A record reached by two paths enters its set once, so a copy that reused one of its own
    // records would come out smaller here.
    EXPECT_EQ(a.size(), b.size());
    for (const void* record : b) EXPECT_EQ(a.count(record), 0u);
    // Lists are properly threaded: prev of each follower is its predecessor.
    const ED_OBJ* linked = copy->objects->linked;
    ASSERT_NE(linked->next, nullptr);
    EXPECT_EQ(linked->next->prev, linked);
    EXPECT_EQ(copy->objects->prev, nullptr);
    ReleaseScene(alloc, copy);
    EXPECT_EQ(alloc.live(), original);
    ReleaseScene(alloc, scene);
    EXPECT_EQ(alloc.live(), 0);
}

TEST(SceneClone, HmemIsTheAllocatorsOwn) {
    TestAllocator source;
    SCENE* scene = Sample(source);
    // Differs from the 0x0099 that the second allocator hands out, so a handle carried over with
    // the record's value would be seen.
    scene->objects->hmem = 0x4444;
    TestAllocator alloc(-1, 0x0099);
    SCENE* copy = CloneScene(alloc, scene);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->hmem, 0x0099);
    EXPECT_EQ(copy->objects->hmem, 0x0099);
    EXPECT_EQ(copy->objects->tex->cols->hmem, 0x0099);
    EXPECT_EQ(copy->objects->operands->quadric->hmem, 0x0099);
    ReleaseScene(alloc, copy);
    ReleaseScene(source, scene);
}

TEST(SceneClone, FailedAllocationReleasesEverything) {
    TestAllocator source;
    SCENE* scene = Sample(source);
    const long records = source.live();
    // The budget is the number of records granted before the allocator fails. Budget 0 stops at
    // the scene record, budget 1 at the first object, and so on, so the copy is broken off once at
    // each record.
    for (long budget = 0; budget < records; ++budget) {
        TestAllocator alloc(budget);
        EXPECT_EQ(CloneScene(alloc, scene), nullptr) << budget;
        EXPECT_EQ(alloc.live(), 0) << budget;
    }
    // A budget of exactly the source's count must do: copying needs no extra record.
    TestAllocator enough(records);
    SCENE* copy = CloneScene(enough, scene);
    EXPECT_NE(copy, nullptr);
    ReleaseScene(enough, copy);
    ReleaseScene(source, scene);
}

TEST(SceneClone, ObjectCopyLeavesItsFollowersBehind) {
    TestAllocator alloc;
    SCENE* scene = Sample(alloc);
    const ED_OBJ* sphere = scene->objects;
    // Without a follower in the source, a null next in the copy would prove nothing.
    ASSERT_NE(sphere->next, nullptr);
    ED_OBJ* copy = CloneObject(alloc, sphere);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->next, nullptr);
    EXPECT_EQ(copy->prev, nullptr);
    auto bytes = [](const ED_OBJ* o) {
        return Written([&](std::FILE* f) { return WriteObject(f, o); });
    };
    Bytes original = bytes(sphere), copied = bytes(copy);
    // Equal apart from the next slot, which the original has set.
    ASSERT_EQ(copied.size(), original.size());
    EXPECT_EQ(Long(copied, 0), 0u);
    // From byte 4 on, prev is compared too: it is null in both, since the sphere heads its list.
    EXPECT_EQ(Bytes(copied.begin() + 4, copied.end()), Bytes(original.begin() + 4, original.end()));
    ReleaseObject(alloc, &copy, copy);
    ReleaseScene(alloc, scene);
    EXPECT_EQ(alloc.live(), 0);
}

TEST(SceneClone, DeepTreeIsCopiedWithoutRecursion) {
    TestAllocator alloc;
    SCENE* scene = NewScene(alloc);
    ED_OBJ* at = AddObject(alloc, &scene->objects, TYPE_SPHERE);
    // Each object goes into the operands of the one before, giving a chain 200001 objects deep.
    // The writers refuse nesting beyond 256, so the copy is checked by record count alone.
    for (int i = 0; i < 200000; ++i) at = AddObject(alloc, &at->operands, TYPE_SPHERE | OP_AND);
    const int original = alloc.live();
    SCENE* copy = CloneScene(alloc, scene);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(alloc.live(), 2 * original);
    ReleaseScene(alloc, copy);
    ReleaseScene(alloc, scene);
    EXPECT_EQ(alloc.live(), 0);
}

}  // namespace
