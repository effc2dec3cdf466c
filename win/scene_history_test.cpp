#include "win/scene_history.h"

#include <gtest/gtest.h>

#include "core/scene/scene_defaults.h"
#include "testing/test_allocator.h"

namespace {

using lumo_test::TestAllocator;

// The new sphere goes to the head of the list, so scene->objects is the one added last. The test
// with 1000 spheres counts on this order.
ED_OBJ* AddSphere(RecordAllocator& alloc, SCENE* scene, double x) {
    ED_OBJ* o = CreateInList(alloc, &scene->objects, static_cast<ED_OBJ*>(nullptr));
    SetObjectDefaults(o, TYPE_SPHERE);
    o->pos.x = x;
    return o;
}

class SceneHistoryTest : public ::testing::Test {
  protected:
    SceneHistoryTest() {
        scene = NewRecord<SCENE>(alloc);
        SetSceneDefaults(scene);
    }
    ~SceneHistoryTest() override {
        // The scene goes first, so that any record still counted afterwards is a leak from the
        // history or the test.
        ReleaseScene(alloc, scene);
        EXPECT_EQ(alloc.live(), 0);
    }
    // A scene without a snapshot makes value() throw, which fails the test instead of comparing
    // nothing.
    SceneBytes Bytes() const { return SnapshotScene(*scene).value(); }
    // Puts the scene the history gave in place of the project's, as the project does.
    void Replace(SCENE* restored) {
        // The assertion leaves only this helper: after a null result the test goes on with the old
        // scene, which is still owned and released.
        ASSERT_NE(restored, nullptr);
        ReleaseScene(alloc, scene);
        scene = restored;
    }

    TestAllocator alloc;
    SCENE* scene = nullptr;
};

TEST_F(SceneHistoryTest, OnlyAChangeIsAStepAndUndoRedoWalkTheSteps) {
    SceneHistory history;
    history.Start(scene);
    const SceneBytes empty = Bytes();
    EXPECT_FALSE(history.Record(scene));
    EXPECT_FALSE(history.CanUndo());

    AddSphere(alloc, scene, 1);
    EXPECT_TRUE(history.Record(scene));
    const SceneBytes one = Bytes();
    scene->objects->flags |= FLAG_MARKED;  // a mark is no change
    EXPECT_FALSE(history.Record(scene));
    scene->objects->pos.y = 5;
    EXPECT_TRUE(history.Record(scene));
    const SceneBytes moved = Bytes();
    EXPECT_EQ(history.UndoSteps(), 2u);

    // Undoes the move along y; the next undo takes out the sphere as well.
    Replace(history.Undo(alloc, scene));
    EXPECT_EQ(Bytes(), one);
    Replace(history.Undo(alloc, scene));
    EXPECT_EQ(Bytes(), empty);
    EXPECT_FALSE(history.CanUndo());
    // With no step left, the failed undo must not disturb the two steps waiting for redo.
    EXPECT_EQ(history.Undo(alloc, scene), nullptr);
    EXPECT_EQ(history.RedoSteps(), 2u);
    Replace(history.Redo(alloc, scene));
    Replace(history.Redo(alloc, scene));
    EXPECT_EQ(Bytes(), moved);
    EXPECT_EQ(history.Redo(alloc, scene), nullptr);

    // A new step after an undo drops what could be redone.
    Replace(history.Undo(alloc, scene));
    AddSphere(alloc, scene, 2);
    // Undoing the move left one step, the first sphere; the second sphere makes two, and the
    // undone move can no longer be redone.
    EXPECT_TRUE(history.Record(scene));
    EXPECT_FALSE(history.CanRedo());
    EXPECT_EQ(history.UndoSteps(), 2u);
}

TEST_F(SceneHistoryTest, UndoTakesBackAChangeNotYetRecorded) {
    SceneHistory history;
    AddSphere(alloc, scene, 1);
    history.Start(scene);
    const SceneBytes before = Bytes();
    scene->objects->pos.x = 9;
    // The move to 9 was never recorded. Undo records it first and then takes it back, which leaves
    // one redo step and no undo step.
    Replace(history.Undo(alloc, scene));
    EXPECT_EQ(Bytes(), before);
    EXPECT_TRUE(history.CanRedo());
    EXPECT_FALSE(history.CanUndo());
}

TEST_F(SceneHistoryTest, KeepsTheLatestHundredSteps) {
    SceneHistory history;
    history.Start(scene);
    ED_OBJ* o = AddSphere(alloc, scene, 0);
    history.Record(scene);
    // The insertion and 120 moves make 121 steps, so the insertion and the first 20 moves are
    // dropped.
    for (int i = 1; i <= 120; ++i) {
        o->pos.x = i;
        ASSERT_TRUE(history.Record(scene));
    }
    EXPECT_EQ(history.UndoSteps(), SceneHistory::MAX_STEPS);
    while (history.CanUndo()) Replace(history.Undo(alloc, scene));
    // The oldest step kept is the move from 20 to 21, so undoing everything stops at 20. The
    // sphere is read through the scene because o belonged to a scene that Replace has released.
    EXPECT_EQ(scene->objects->pos.x, 20.0);
    EXPECT_EQ(history.RedoSteps(), SceneHistory::MAX_STEPS);
}

TEST_F(SceneHistoryTest, KeepsTheLatestStepsThatFitItsBytes) {
    // A sphere is already there when the probe measures, so that its insertion has a neighbour,
    // like the later ones.
    AddSphere(alloc, scene, 0);
    SceneHistory probe;
    probe.Start(scene);
    AddSphere(alloc, scene, 1);
    probe.Record(scene);
    // One inserted sphere: its image, give or take bytes that happen to match its neighbour's.
    const std::size_t insert = probe.StepBytes();
    ASSERT_GE(insert, ED_OBJ_IMAGE_SIZE);
    ASSERT_LT(insert, ED_OBJ_IMAGE_SIZE + 16);

    // Room for three insertions; the 40 spare bytes absorb small differences in step size but are
    // far too few for a fourth.
    SceneHistory history(SceneHistory::MAX_STEPS, 3 * insert + 40);
    history.Start(scene);
    for (int i = 0; i < 5; ++i) {
        AddSphere(alloc, scene, 10 + i);
        history.Record(scene);
        EXPECT_LE(history.StepBytes(), 3 * insert + 40);
    }
    EXPECT_EQ(history.UndoSteps(), 3u);
    // A step bigger than everything the history may hold is not kept.
    SceneHistory tiny(SceneHistory::MAX_STEPS, ED_OBJ_IMAGE_SIZE - 1);
    // The limit is one byte short of a sphere's image, so the step is trimmed as soon as it is
    // recorded.
    tiny.Start(scene);
    AddSphere(alloc, scene, 20);
    tiny.Record(scene);
    EXPECT_FALSE(tiny.CanUndo());
    EXPECT_EQ(tiny.StepBytes(), 0u);
}

TEST_F(SceneHistoryTest, AStepHoldsOnlyTheBytesThatChanged) {
    for (int i = 0; i < 1000; ++i) AddSphere(alloc, scene, i);
    SceneHistory history;
    history.Start(scene);
    ED_OBJ* middle = scene->objects;
    for (int i = 0; i < 500; ++i) middle = middle->next;
    // Only the position changes, so the step holds at most one vector's bytes from before and one
    // from after, however many spheres surround it.
    middle->pos = {1e6, -3, 7};  // a drag
    ASSERT_TRUE(history.Record(scene));
    EXPECT_LE(history.StepBytes(), 2 * sizeof(VECTOR));
    Replace(history.Undo(alloc, scene));
    EXPECT_NE(SnapshotScene(*scene), std::nullopt);
    // The walk starts again from the new scene, since middle pointed into the one Replace
    // released.
    ED_OBJ* back = scene->objects;
    for (int i = 0; i < 500; ++i) back = back->next;
    // The head holds 999 and each link goes one lower, so 500 links on is 999 - 500 = 499.
    EXPECT_EQ(back->pos.x, 499.0);
}

TEST_F(SceneHistoryTest, StartForgetsEveryStep) {
    SceneHistory history;
    history.Start(scene);
    AddSphere(alloc, scene, 1);
    history.Record(scene);
    // An undo followed by a new sphere leaves one undo step and a nonzero byte count for Start to
    // clear.
    Replace(history.Undo(alloc, scene));
    AddSphere(alloc, scene, 2);
    history.Record(scene);
    ASSERT_TRUE(history.CanUndo());
    history.Start(scene);  // New, Open
    EXPECT_FALSE(history.CanUndo());
    EXPECT_FALSE(history.CanRedo());
    EXPECT_EQ(history.StepBytes(), 0u);
    EXPECT_EQ(history.Undo(alloc, scene), nullptr);
    history.Start(nullptr);  // Close
    // A null scene returns null before anything is recorded.
    EXPECT_EQ(history.Undo(alloc, nullptr), nullptr);
}

TEST_F(SceneHistoryTest, ChangedComparesWithWhatWasOpenedOrSaved) {
    SceneHistory history;
    // Holds even before Start, as a null scene is answered before the saved snapshot is looked at.
    EXPECT_FALSE(history.Changed(nullptr));
    history.Start(scene);
    EXPECT_FALSE(history.Changed(scene));
    ED_OBJ* o = AddSphere(alloc, scene, 1);
    EXPECT_TRUE(history.Changed(scene));
    history.Record(scene);
    o->flags |= FLAG_MARKED;
    // Marks and trace results are not part of the snapshot, so neither makes the scene count as
    // changed.
    o->t_near = 4;  // traced
    history.Saved(scene);
    EXPECT_FALSE(history.Changed(scene));
    o->pos.x = 2;
    EXPECT_TRUE(history.Changed(scene));
    o->pos.x = 1;  // the same content again
    EXPECT_FALSE(history.Changed(scene));
    o->pos.x = 3;
    // The move to 3 is recorded by Undo itself and taken back, which returns the sphere to the
    // saved 1.
    Replace(history.Undo(alloc, scene));  // back to the saved content
    EXPECT_FALSE(history.Changed(scene));
    // This undo removes the sphere, going back past the save, so the scene differs from its saved
    // state again.
    Replace(history.Undo(alloc, scene));
    EXPECT_TRUE(history.Changed(scene));
}

TEST_F(SceneHistoryTest, AFailedRestoreLeavesTheHistoryAsItWas) {
    SceneHistory history;
    history.Start(scene);
    AddSphere(alloc, scene, 1);
    history.Record(scene);
    TestAllocator none(0);
    // The restore fails for want of memory, and the step must stay on the undo side so that the
    // same undo works below with the normal allocator.
    EXPECT_EQ(history.Undo(none, scene), nullptr);
    EXPECT_EQ(history.UndoSteps(), 1u);
    EXPECT_EQ(history.RedoSteps(), 0u);
    Replace(history.Undo(alloc, scene));
    EXPECT_EQ(scene->objects, nullptr);
}

}  // namespace

namespace {

// Moves mixed with other steps, undone and redone in turn: each undo gives back the scene
// before its step, also across scenes made again from the history (whose records are new).
TEST_F(SceneHistoryTest, MoveStepsHoldTwoPositionsAndWalkWithTheOtherSteps) {
    SceneHistory history;
    AddSphere(alloc, scene, 1);
    ED_OBJ* operand = CreateInList(alloc, &scene->objects->operands, static_cast<ED_OBJ*>(nullptr));
    SetObjectDefaults(operand, TYPE_SPHERE);
    history.Start(scene);
    const SceneBytes start = Bytes();

    const VECTOR was = scene->objects->pos;
    scene->objects->pos = {4, 5, 6};
    EXPECT_TRUE(history.RecordMove(scene->objects, was));
    EXPECT_EQ(history.StepBytes(), 2 * sizeof(VECTOR));
    const SceneBytes moved = Bytes();
    EXPECT_FALSE(history.RecordMove(scene->objects, scene->objects->pos));  // went nowhere

    history.Prepare(scene);  // an insert follows
    AddSphere(alloc, scene, 7);
    EXPECT_TRUE(history.Record(scene));
    const SceneBytes inserted = Bytes();

    // The operand, below the object that is now second in the list.
    ED_OBJ* below = scene->objects->next->operands;
    const VECTOR operandWas = below->pos;
    below->pos.z = -3;
    EXPECT_TRUE(history.RecordMove(below, operandWas));
    const SceneBytes operandMoved = Bytes();

    Replace(history.Undo(alloc, scene));
    EXPECT_EQ(Bytes(), inserted);
    Replace(history.Undo(alloc, scene));
    EXPECT_EQ(Bytes(), moved);
    Replace(history.Undo(alloc, scene));
    EXPECT_EQ(Bytes(), start);
    EXPECT_FALSE(history.CanUndo());
    for (const SceneBytes* then : {&moved, &inserted, &operandMoved}) {
        Replace(history.Redo(alloc, scene));
        EXPECT_EQ(Bytes(), *then);
    }
    // A drag in the scene made again is a step like any other.
    const VECTOR again = scene->objects->pos;
    scene->objects->pos.x = 100;
    EXPECT_TRUE(history.RecordMove(scene->objects, again));
    Replace(history.Undo(alloc, scene));
    EXPECT_EQ(Bytes(), operandMoved);
}

// A change made after a move without being announced cannot be told from what was before it:
// the history starts again from the scene as it is rather than keep steps it cannot take back.
TEST_F(SceneHistoryTest, AnUnannouncedChangeAfterAMoveStartsTheHistoryAgain) {
    SceneHistory history;
    AddSphere(alloc, scene, 1);
    history.Start(scene);
    const VECTOR was = scene->objects->pos;
    scene->objects->pos.x = 3;
    ASSERT_TRUE(history.RecordMove(scene->objects, was));
    AddSphere(alloc, scene, 2);
    EXPECT_FALSE(history.Record(scene));
    EXPECT_FALSE(history.CanUndo());
    const SceneBytes now = Bytes();
    scene->objects->pos.y = 1;
    EXPECT_TRUE(history.Record(scene));
    Replace(history.Undo(alloc, scene));
    EXPECT_EQ(Bytes(), now);
}

// An object released after its move (a delete announced with Prepare) leaves the move step
// pinned to its place, so undoing the delete and then the move gives the first scene back.
TEST_F(SceneHistoryTest, AMovedObjectThatIsDeletedIsFoundAgainByItsPlace) {
    SceneHistory history;
    AddSphere(alloc, scene, 1);
    AddSphere(alloc, scene, 2);
    history.Start(scene);
    const SceneBytes start = Bytes();
    ED_OBJ* second = scene->objects->next;
    const VECTOR was = second->pos;
    second->pos.y = 8;
    ASSERT_TRUE(history.RecordMove(second, was));
    const SceneBytes moved = Bytes();
    history.Prepare(scene);
    ReleaseObject(alloc, &scene->objects, second);
    AddSphere(alloc, scene, 3);  // may take the released record's address
    ASSERT_TRUE(history.Record(scene));
    Replace(history.Undo(alloc, scene));
    EXPECT_EQ(Bytes(), moved);
    Replace(history.Undo(alloc, scene));
    EXPECT_EQ(Bytes(), start);
}

}  // namespace
