/*
 * Checks the view arithmetic against hand-computed numbers, from world points through
 * ViewTransform, ProjectPoint and WindowPosition to window pixels, and back from mouse moves to
 * world displacements with DragDelta. Apart from the DeviceUnit test, the tests start from
 * DefaultView, whose eye sits at z = -200, so the plane z = 0 has depth 200. Clearing OPT_ZDIV
 * switches a state to the parallel view. The segment tests use ProjectSegment, which also has to
 * deal with ends behind the eye.
 */
#include "win/editor/view.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "win/editor/picking.h"
#include "win/editor/wireframe.h"

namespace {

EDITSTATE DefaultView(int width, int height) {
    EDITSTATE state = {};
    state.options = INITIAL_OPTIONS;
    state.area = {0, 0, width, height};
    state.viewPos = INITIAL_VIEW_POS;
    return state;
}

void ExpectVector(VECTOR expected, VECTOR actual, double tolerance = 1e-9) {
    EXPECT_NEAR(expected.x, actual.x, tolerance);
    EXPECT_NEAR(expected.y, actual.y, tolerance);
    EXPECT_NEAR(expected.z, actual.z, tolerance);
}

ScreenOffset WindowOf(const EDITSTATE& state, VECTOR world) {
    return WindowPosition(state, ProjectPoint(state, ViewTransform(state, world)));
}

TEST(ViewMaths, DefaultViewMapsWorldToViewAndWindow) {
    struct Case {
        VECTOR world;
        VECTOR view;
        double wx, wy;
    };
    // For (0, 100, 0) the mirror gives view y -100 and the depth is 0 + 200, so window y is 150 +
    // 300 * -100 / 200 = 0, the top edge.
    const Case cases[] = {
        {{100, 0, 0}, {100, 0, 200}, 400, 150},      {{0, 100, 0}, {0, -100, 200}, 200, 0},
        {{-100, -100, 0}, {-100, 100, 200}, 0, 300}, {{0, 0, 0}, {0, 0, 200}, 200, 150},
        {{100, 0, 200}, {100, 0, 400}, 300, 150},  // twice as deep: half the offset
    };
    const EDITSTATE state = DefaultView(400, 300);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.world.x << "," << c.world.y << "," << c.world.z);
        const VECTOR v = ViewTransform(state, c.world);
        ExpectVector(c.view, v);
        const ScreenOffset w = WindowPosition(state, ProjectPoint(state, v));
        EXPECT_NEAR(c.wx, w.sx, 1e-9);
        EXPECT_NEAR(c.wy, w.sy, 1e-9);
    }
}

TEST(ViewMaths, PerspectiveDepthZeroIsNotDivided) {
    const EDITSTATE state = DefaultView(400, 300);
    // With depth 0 the plain products remain, 400 * 3 = 1200 and 300 * -4 = -1200; a division
    // would give infinities.
    const ScreenOffset s = ProjectPoint(state, {3, -4, 0});
    EXPECT_EQ(1200.0, s.sx);
    EXPECT_EQ(-1200.0, s.sy);
}

TEST(ViewMaths, NonSquareAreaUsesWidthAndHeightAsScales) {
    const EDITSTATE state = DefaultView(400, 100);
    // Equal view offsets differ in pixels: 400 * 10 / 200 = 20 across, but 100 * 10 / 200 = 5
    // down.
    const ScreenOffset s = ProjectPoint(state, {10, 10, 200});
    EXPECT_DOUBLE_EQ(20.0, s.sx);
    EXPECT_DOUBLE_EQ(5.0, s.sy);
}

TEST(ViewMaths, OddAreaCentreIsTruncatedHalf) {
    const EDITSTATE state = DefaultView(401, 301);
    const ScreenOffset w = WindowOf(state, {0, 0, 0});
    EXPECT_EQ(200.0, w.sx);
    EXPECT_EQ(150.0, w.sy);
}

TEST(ViewMaths, ParallelViewMatchesPerspectiveAtTheViewDistance) {
    EDITSTATE perspective = DefaultView(400, 300);
    EDITSTATE parallel = perspective;
    parallel.options &= ~OPT_ZDIV;
    // At world z = 0 the depth is |viewPos.z| = 200: both views agree.
    const VECTOR onPlane = {37, -12, 0};
    EXPECT_NEAR(WindowOf(perspective, onPlane).sx, WindowOf(parallel, onPlane).sx, 1e-9);
    EXPECT_NEAR(WindowOf(perspective, onPlane).sy, WindowOf(parallel, onPlane).sy, 1e-9);
    // Deeper points keep their size in the parallel view and shrink in perspective.
    const VECTOR deep = {100, 0, 200};
    // The parallel divisor stays 200, giving 200 + 400 * 100 / 200 = 400; in perspective the depth
    // is 400, giving 200 + 100 = 300.
    EXPECT_NEAR(400.0, WindowOf(parallel, deep).sx, 1e-9);
    EXPECT_NEAR(300.0, WindowOf(perspective, deep).sx, 1e-9);
    // The same holds for another eye distance, and a point behind the eye is not mirrored.
    parallel.viewPos.z = -50;
    // The divisor is now 50 for view depths 350 and -250 alike, so both points land at 280;
    // dividing by its own depth would throw the second one to the left of the centre.
    EXPECT_NEAR(200 + 400 * 10 / 50.0, WindowOf(parallel, {10, 0, 300}).sx, 1e-9);
    EXPECT_NEAR(200 + 400 * 10 / 50.0, WindowOf(parallel, {10, 0, -300}).sx, 1e-9);
}

TEST(ViewMaths, ParallelViewAtEyeDistanceZeroIsNotDivided) {
    EDITSTATE state = DefaultView(400, 300);
    state.options &= ~OPT_ZDIV;
    // An eye at the origin makes the parallel divisor 0, so the products 400 * 2 and 300 * 3
    // remain, and the point's own z of 77 plays no part.
    state.viewPos = {0, 0, 0};
    const ScreenOffset s = ProjectPoint(state, {2, 3, 77});
    EXPECT_EQ(800.0, s.sx);
    EXPECT_EQ(900.0, s.sy);
}

TEST(ViewMaths, SegmentBehindTheEyeIsSkippedInPerspectiveAndDrawnInParallel) {
    EDITSTATE state = DefaultView(400, 300);
    // World z = -250 and -300 lie 50 and 100 units behind the eye at z = -200.
    const VECTOR a = {10, 0, -250}, b = {20, 0, -300};
    ScreenOffset p1, p2;
    EXPECT_FALSE(ProjectSegment(state, a, b, &p1, &p2));
    // A segment ending exactly in the eye plane is behind it as well.
    EXPECT_FALSE(ProjectSegment(state, {0, 0, -200}, {5, 0, -300}, &p1, &p2));
    state.options &= ~OPT_ZDIV;
    ASSERT_TRUE(ProjectSegment(state, a, b, &p1, &p2));
    EXPECT_NEAR(20.0, p1.sx, 1e-9);
    EXPECT_NEAR(40.0, p2.sx, 1e-9);
}

TEST(ViewMaths, SegmentCrossingTheEyePlaneEndsThereAtDepthTwo) {
    const EDITSTATE state = DefaultView(400, 300);
    // View points (10, 0, 100) and (30, 0, -100): the plane is met at (20, 0, 0).
    ScreenOffset p1, p2;
    // The end behind the eye is passed first, yet the visible end comes out in p1, so a caller
    // cannot rely on p1 belonging to the first point.
    ASSERT_TRUE(ProjectSegment(state, {30, 0, -300}, {10, 0, -100}, &p1, &p2));
    EXPECT_NEAR(400 * 10 / 102.0, p1.sx, 1e-9);  // the visible end first, pushed back by 2
    // At the crossing the depth is 0 and only DEPTH_OFFSET is left as divisor, which keeps the
    // result finite: 400 * 20 / 2 = 4000.
    EXPECT_NEAR(400 * 20 / DEPTH_OFFSET, p2.sx, 1e-9);
}

TEST(ViewMaths, DeviceUnitsTruncateTowardZeroAndStayInRange) {
    EXPECT_EQ(3, DeviceUnit(3.99));
    EXPECT_EQ(-3, DeviceUnit(-3.99));
    // NaN, infinities and huge values need their own branches because converting them to int is
    // undefined in C++.
    EXPECT_EQ(0, DeviceUnit(std::numeric_limits<double>::quiet_NaN()));
    EXPECT_EQ(1 << 30, DeviceUnit(1e300));
    EXPECT_EQ(-(1 << 30), DeviceUnit(-std::numeric_limits<double>::infinity()));
}

TEST(DragDelta, DefaultViewMovesByEyeDistanceOverAreaSize) {
    EDITSTATE state = DefaultView(400, 300);
    state.lastMouse = {100, 100};
    ExpectVector({5, 0, 0}, DragDelta(state, 110, 100), 1e-12);
    EXPECT_EQ(110, state.lastMouse.x);
    // This move starts from (110, 100), where the first call left lastMouse, so its x part is
    // zero. The y part is 6 / 300 * -200 = -4, since down in the window is down in the world.
    ExpectVector({0, -200 * 6 / 300.0, 0}, DragDelta(state, 110, 106), 1e-12);
    EXPECT_EQ(106, state.lastMouse.y);
}

TEST(DragDelta, ObjectFollowsTheMouseInEveryAxisView) {
    struct Case {
        const char* name;
        VECTOR viewRot;
        VECTOR expected;  // displacement of a (10, 0) pixel move
    };
    const Case cases[] = {
        {"XY", {0, 0, 0}, {5, 0, 0}},
        {"ZY", {0, 90, 0}, {0, 0, 5}},
        {"XZ", {90, 0, 0}, {5, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (bool perspective : {true, false}) {
            EDITSTATE state = DefaultView(400, 300);
            if (!perspective) state.options &= ~OPT_ZDIV;
            state.viewRot = c.viewRot;
            const VECTOR start = {0, 0, 0};
            const ScreenOffset before = WindowOf(state, start);
            state.lastMouse = {50, 60};
            const VECTOR d = DragDelta(state, 60, 60);
            ExpectVector(c.expected, d, 1e-3);
            // The displacement runs parallel to the window plane, so the depth stays 200 and 5
            // units show as 400 * 5 / 200 = 10 pixels in both projections.
            const ScreenOffset after =
                WindowOf(state, {start.x + d.x, start.y + d.y, start.z + d.z});
            EXPECT_NEAR(10.0, after.sx - before.sx, 1e-3);
            EXPECT_NEAR(0.0, after.sy - before.sy, 1e-3);
        }
    }
}

TEST(DragDelta, EmptyAreaMovesNothing) {
    for (RECT area : {RECT{0, 0, 0, 300}, RECT{0, 0, 400, 0}}) {
        EDITSTATE state = DefaultView(400, 300);
        state.area = area;
        state.lastMouse = {0, 0};
        // One zero side is enough to make the whole displacement zero, the other axis included,
        // while lastMouse still advances.
        const VECTOR d = DragDelta(state, 7, 9);
        EXPECT_EQ(0.0, d.x);
        EXPECT_EQ(0.0, d.y);
        EXPECT_EQ(0.0, d.z);
        EXPECT_EQ(7, state.lastMouse.x);
        EXPECT_EQ(9, state.lastMouse.y);
    }
}

}  // namespace
