/*
 * Drives SnapshotScene and RestoreScene over small scenes and judges the results by comparing
 * snapshot bytes, tree shape and the count of live records. RichScene supplies the tree in most
 * tests, and Snapshot turns it into bytes. Each scene is released through the allocator that made
 * it, since the live counts are kept per allocator.
 */
#include "core/scene/scene_snapshot.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/scene/scene_file.h"
#include "core/scene/scene_test_support.h"

namespace {

using namespace scene_test;

// A refused scene is reported as a test failure and gives empty bytes, since gtest's ASSERT macros
// cannot be used in a function that returns a value.
SceneBytes Snapshot(const SCENE* scene) {
    std::optional<SceneBytes> bytes = SnapshotScene(*scene);
    EXPECT_TRUE(bytes.has_value());
    return bytes.value_or(SceneBytes{});
}

// The record tree as text: types in list order at every depth.
std::string Shape(const ED_OBJ* first) {
    std::string out;
    for (const ED_OBJ* o = first; o != nullptr; o = o->next) {
        out += std::to_string(o->type) + "(" + Shape(o->linked) + "|" + Shape(o->operands) + ")";
        if (o->next != nullptr && o->next->prev != o) out += "<bad prev>";
    }
    return out;
}

TEST(SceneSnapshot, IsTheSceneFileOfAnUnmarkedUntracedScene) {
    TestAllocator alloc;  // hmem 0
    SCENE* scene = RichScene(alloc);
    // WriteScene keeps the values as held while the snapshot zeroes those that are not content, so
    // the two agree only while these are already 0 in the scene.
    EXPECT_EQ(Snapshot(scene), Written([&](std::FILE* f) { return WriteScene(f, scene); }));
    ReleaseScene(alloc, scene);
}

TEST(SceneSnapshot, RestoredSceneHasTheContentAndEveryListInOrder) {
    TestAllocator alloc;
    SCENE* scene = RichScene(alloc);
    const SceneBytes bytes = Snapshot(scene);
    // A nonzero hmem mark makes the copy's records differ from the originals in memory, so equal
    // bytes below also show that the allocator word stays out.
    TestAllocator other(-1, 0x0123);
    SCENE* copy = RestoreScene(other, bytes);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(Snapshot(copy), bytes);
    EXPECT_EQ(Shape(copy->objects), Shape(scene->objects));
    EXPECT_EQ(Shape(copy->lights), Shape(scene->lights));
    EXPECT_EQ(copy->objects->hmem, 0x0123);
    EXPECT_EQ(other.live(), alloc.live());
    ReleaseScene(other, copy);
    EXPECT_EQ(other.live(), 0);
    ReleaseScene(alloc, scene);
}

TEST(SceneSnapshot, OnlyContentChangesTheBytes) {
    const struct {
        const char* what;
        std::function<void(SCENE*)> change;
        bool content;
    } cases[] = {
        {"allocator word",
         [](SCENE* s) {
             // An object and a colour are both changed because Shown has its own specialisation
             // for objects.
             s->objects->hmem = 7;
             s->objects->tex->cols->hmem = 8;
         },
         false},
        {"scratch roots",
         [](SCENE* s) {
             s->objects->t_near = 3;
             s->lights->t_far = 4;
         },
         false},
        {"editor mark", [](SCENE* s) { s->objects->operands->flags |= FLAG_MARKED; }, false},
        {"position", [](SCENE* s) { s->objects->pos.x += 1; }, true},
        {"light colour", [](SCENE* s) { s->lights->tex->cols->g = 1; }, true},
        {"quadric", [](SCENE* s) { s->objects->operands->quadric->k = 2; }, true},
        {"texture", [](SCENE* s) { s->objects->tex->next->func = FUNC_CHESS; }, true},
        {"link flag", [](SCENE* s) { s->objects->operands->type &= ~OP_AND_NOT; }, true},
        {"aspect", [](SCENE* s) { s->aspect = 1.3; }, true},
        {"other flag bits", [](SCENE* s) { s->objects->flags |= 0x0100; }, true},
        {"list order",
         [](SCENE* s) {
             // Sphere, quadric, plane becomes quadric, sphere, plane: same records, different walk
             // order.
             ED_OBJ* second = s->objects->next;
             Unlink(&s->objects, second);
             Link(&s->objects, static_cast<ED_OBJ*>(nullptr), second);
         },
         true},
    };
    TestAllocator alloc;
    for (const auto& c : cases) {
        SCENE* scene = RichScene(alloc);
        const SceneBytes before = Snapshot(scene);
        c.change(scene);
        EXPECT_EQ(Snapshot(scene) != before, c.content) << c.what;
        ReleaseScene(alloc, scene);
    }
    EXPECT_EQ(alloc.live(), 0);
}

TEST(SceneSnapshot, FailedRestoreReleasesEverything) {
    TestAllocator alloc;
    SCENE* scene = RichScene(alloc);
    const SceneBytes bytes = Snapshot(scene);
    // One allocation per record, so the budgets from 0 to records - 1 make each allocation in turn
    // the one that fails.
    const int records = alloc.live();
    for (long budget = 0; budget < records; ++budget) {
        TestAllocator few(budget);
        EXPECT_EQ(RestoreScene(few, bytes), nullptr) << budget;
        EXPECT_EQ(few.live(), 0) << budget;
    }
    // Bytes cut short are no snapshot.
    TestAllocator other;
    EXPECT_EQ(RestoreScene(other, SceneBytes(bytes.begin(), bytes.end() - 1)), nullptr);
    EXPECT_EQ(RestoreScene(other, SceneBytes{}), nullptr);
    EXPECT_EQ(other.live(), 0);
    ReleaseScene(alloc, scene);
}

TEST(SceneSnapshot, TreeTheFilesCannotHoldHasNone) {
    TestAllocator alloc;
    SCENE* scene = NewScene(alloc);
    // The top object is level 1, so the innermost sits exactly at the limit and still passes; one
    // operand below it is a level too deep.
    ED_OBJ* at = AddNested(alloc, &scene->objects, MAX_OBJECT_NESTING);
    EXPECT_TRUE(SnapshotScene(*scene).has_value());
    AddObject(alloc, &at->operands, TYPE_SPHERE | OP_AND);
    EXPECT_FALSE(SnapshotScene(*scene).has_value());
    ReleaseScene(alloc, scene);
}

}  // namespace
