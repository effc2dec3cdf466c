/*
 * Checks that a tracing copy duplicates the object records, nested operands included, while still
 * pointing at the original's lights, layers, quadrics and linked children. Both scenes are
 * flattened in the same order and compared record by record, then a root is written in the copy to
 * show that the original keeps its own.
 */
#include "core/engine/tracing_copy.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/engine/engine_test_support.h"

namespace {

// Lists an object before its operands and those before its next sibling, so equal indices in two
// walks mean equal places in the trees. Linked children are not followed.
void Walk(ED_OBJ* first, std::vector<ED_OBJ*>* all) {
    for (ED_OBJ* o = first; o != nullptr; o = o->next) {
        all->push_back(o);
        Walk(o->operands, all);
    }
}

// The copy has object records of its own, in the same lists in the same order, with the same
// values, and shares everything tracing only reads.
TEST(TracingCopyTest, OwnObjectsSharedRest) {
    TestScene t;
    ED_OBJ* ball = t.Add(TYPE_SPHERE, {0, 0, 10}, {2, 0, 0});
    ED_OBJ* cut = t.AddOperand(ball, TYPE_SPHERE | OP_AND_NOT, {0, 0, 8}, {1, 0, 0});
    // An operand of an operand, so the copy has to recurse more than one level.
    t.AddOperand(cut, TYPE_PLANE | OP_AND, {0, 0, 8}, {0, 1, 0});
    t.AddOperand(ball, TYPE_TUBE | OP_AND, {0, 0, 10}, {1, 3, 3});
    t.AddLinked(ball, TYPE_SPHERE, {5, 0, 0}, {1, 0, 0});
    ED_OBJ* q = t.Add(TYPE_QUADRIC, {0, 0, 20}, {1, 1, 1});
    t.AddQuadric(q, {1, 1, 1, 0, 0, 0, 0, 0, 0, -4});
    t.Add(TYPE_PLANE, {0, -3, 0}, {0, 1, 0});
    t.AddLight({0, 50, 0}, 200, 200, 200);
    // A value set before copying shows that scratch roots are carried over too.
    ball->t_near = 3.5;

    std::unique_ptr<TracingCopy> copy = TracingCopy::Of(t.scene);
    ASSERT_NE(copy, nullptr);
    SCENE* s = copy->scene();
    EXPECT_EQ(s->lights, t.scene->lights);
    EXPECT_EQ(s->cam_pos.z, t.scene->cam_pos.z);
    EXPECT_EQ(s->aspect, t.scene->aspect);

    std::vector<ED_OBJ*> original;
    std::vector<ED_OBJ*> copied;
    Walk(t.scene->objects, &original);
    Walk(s->objects, &copied);
    ASSERT_EQ(copied.size(), original.size());
    // Three top-level objects and three operands; the linked sphere is shared and not counted.
    ASSERT_EQ(copied.size(), 6u);
    for (std::size_t n = 0; n < original.size(); ++n) {
        SCOPED_TRACE(n);
        EXPECT_NE(copied[n], original[n]);
        EXPECT_EQ(copied[n]->type, original[n]->type);
        EXPECT_EQ(copied[n]->pos.z, original[n]->pos.z);
        EXPECT_EQ(copied[n]->size.y, original[n]->size.y);
        EXPECT_EQ(copied[n]->t_near, original[n]->t_near);
        EXPECT_EQ(copied[n]->tex, original[n]->tex);
        EXPECT_EQ(copied[n]->quadric, original[n]->quadric);
        EXPECT_EQ(copied[n]->linked, original[n]->linked);
        // Operand pointers must differ, so only their presence is compared here; the records
        // behind them have their own turn in the walk.
        EXPECT_EQ(copied[n]->operands == nullptr, original[n]->operands == nullptr);
        // Linked both ways within the copy.
        if (copied[n]->next != nullptr) {
            EXPECT_EQ(copied[n]->next->prev, copied[n]);
        }
    }
    // The loop checks prev only through a preceding record, which the head does not have.
    EXPECT_EQ(s->objects->prev, nullptr);
    // Tracing the copy writes roots into the copy only.
    copied[0]->t_near = 9;
    EXPECT_EQ(ball->t_near, 3.5);
}

TEST(TracingCopyTest, EmptyScene) {
    TestScene t;
    std::unique_ptr<TracingCopy> copy = TracingCopy::Of(t.scene);
    // An empty scene still yields a copy, since null is reserved for running out of memory.
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->scene()->objects, nullptr);
}

}  // namespace
