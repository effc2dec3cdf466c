#include "win/editor/picking.h"

#include <gtest/gtest.h>

#include "win/editor/selection.h"

namespace {

// A 400 x 300 default view over hand-made records. With the default view a world point
// (x, y, 0) shows at window (200 + 2x, 150 - 1.5y).
class PickTest : public testing::Test {
  protected:
    void SetUp() override {
        state.options = INITIAL_OPTIONS;
        state.area = {0, 0, 400, 300};
        state.viewPos = INITIAL_VIEW_POS;
        state.scene = &scene;
    }
    ED_OBJ* Add(ED_OBJ** head, ED_OBJ* o, VECTOR pos) {
        o->pos = pos;
        o->next = *head;
        if (*head) (*head)->prev = o;
        *head = o;
        return o;
    }
    EDITSTATE state = {};
    SCENE scene = {};
    ED_OBJ older = {}, newer = {}, operand = {}, linked = {}, deep = {}, light = {};
};

TEST_F(PickTest, StrictFivePixelBoxAroundThePosition) {
    Add(&scene.objects, &newer, {0, 0, 0});  // at window (200, 150)
    struct Case {
        double x, y;
        bool hit;
    };
    const Case cases[] = {
        {200, 150, true},   {204.9, 150, true},   {195.1, 150, true},  {200, 154.9, true},
        {200, 145.1, true}, {205, 150, false},    {195, 150, false},   {200, 155, false},
        {200, 145, false},  {204.9, 154.9, true}, {204.9, 155, false},
    };
    for (const Case& c : cases) {
        newer.flags = 0;
        ED_OBJ* hit = PickObject(state, c.x, c.y);
        EXPECT_EQ(c.hit ? &newer : nullptr, hit) << c.x << "," << c.y;
        EXPECT_EQ(c.hit, IsMarked(&newer)) << c.x << "," << c.y;
    }
}

TEST_F(PickTest, SearchOrderDecidesNotDistance) {
    Add(&scene.objects, &older, {1, 0, 0});  // window (202, 150)
    Add(&scene.objects, &newer, {2, 0, 0});  // window (204, 150): newer is first in the list
    Add(&scene.lights, &light, {0, 0, 0});
    // The click is nearer to older and to the light, but the newest object comes first.
    EXPECT_EQ(&newer, PickObject(state, 201, 150));
    EXPECT_FALSE(IsMarked(&older));
    // Out of the objects' reach the light is found.
    EXPECT_EQ(&light, PickObject(state, 197, 150));
}

TEST_F(PickTest, OperandsAndLinkedObjectsAfterTheirParentDeeperListsNever) {
    ED_OBJ* top = Add(&scene.objects, &older, {50, 0, 0});
    Add(&top->operands, &operand, {0, 0, 0});
    Add(&top->linked, &linked, {0, 20, 0});
    Add(&operand.operands, &deep, {0, -20, 0});
    Add(&scene.objects, &newer, {0, 20, 0});  // same place as linked, but top level and first
    EXPECT_EQ(&operand, PickObject(state, 200, 150));
    EXPECT_EQ(&newer, PickObject(state, 200, 120));
    newer.pos = {-50, 0, 0};
    EXPECT_EQ(&linked, PickObject(state, 200, 120));
    EXPECT_EQ(nullptr, PickObject(state, 200, 180));  // the second-level operand
}

TEST_F(PickTest, NoSceneNoHit) {
    state.scene = nullptr;
    EXPECT_EQ(nullptr, PickObject(state, 200, 150));
}

TEST_F(PickTest, HitTestProjectsWithoutClipOrDepthOffset) {
    // A point in the eye plane projects undivided in perspective: (W * 1, H * 0) from the
    // centre, so it is found at window (600, 150) although nothing of it is drawn.
    Add(&scene.objects, &newer, {1, 0, -200});
    EXPECT_EQ(&newer, PickObject(state, 600, 150));
}

}  // namespace
