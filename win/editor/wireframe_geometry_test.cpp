/*
 * Checks the outline routines against worked coordinates, lengths and line counts. Of runs a
 * routine into a fresh outline and splits its runs into single lines, which the tests then search
 * or measure. HasSegment and HasEndpoint find a line wherever it stands in the list, while the
 * light, camera and marker tests index into it and so rely on the order in which those routines
 * add their lines.
 */
#include "win/editor/wireframe_geometry.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/engine/vector.h"

namespace {

double Length(VECTOR v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }
// Compares axis by axis, so the tolerance is the half-width of a box, not a distance. With
// tolerance 0 the values must be equal, and a NaN coordinate never matches.
bool Near(VECTOR a, VECTOR b, double tolerance) {
    return std::fabs(a.x - b.x) <= tolerance && std::fabs(a.y - b.y) <= tolerance &&
           std::fabs(a.z - b.z) <= tolerance;
}
// Accepts the line in either direction, so a match says nothing about which end is drawn first.
bool HasSegment(const Segments& segments, VECTOR a, VECTOR b, double tolerance) {
    for (const Segment& s : segments)
        if ((Near(s.a, a, tolerance) && Near(s.b, b, tolerance)) ||
            (Near(s.a, b, tolerance) && Near(s.b, a, tolerance)))
            return true;
    return false;
}
// The lines an outline routine adds, one by one.
template <class Routine, class... Args>
Segments Of(Routine routine, Args... args) {
    Outline outline;
    routine(outline, args...);
    return SegmentsOf(outline);
}

bool HasEndpoint(const Segments& segments, VECTOR p, double tolerance) {
    for (const Segment& s : segments)
        if (Near(s.a, p, tolerance) || Near(s.b, p, tolerance)) return true;
    return false;
}

TEST(WireframeGeometry, SegmentCountsPerRoutine) {
    struct Case {
        const char* name;
        Segments segments;
        size_t count;
    };
    // The counts follow from the loops: grid 9 positions x 2 lines = 18, sphere 5 circles x 6 half
    // circles x 4 lines = 120, tube 4 half caps x 9 lines + 18 length lines = 54.
    const Case cases[] = {
        {"grid square", Of(GridSquareOutline, VECTOR{0, 0, 0}, VECTOR{10, 20, 30}), 18},
        {"sphere", Of(SphereOutline, VECTOR{1, 2, 3}, 10), 120},
        {"tube", Of(TubeOutline, VECTOR{0, 0, 0}, VECTOR{0, 0, 0}, VECTOR{1, 1, 1}), 54},
        {"light", Of(LightOutline, VECTOR{0, 0, 0}), 7},
        {"camera", Of(CameraOutline, VECTOR{0, 0, -100}, VECTOR{0, 0, 0}), 5},
        {"marker", Of(MarkerOutline, VECTOR{0, 0, 0}), 3},
    };
    for (const Case& c : cases) EXPECT_EQ(c.count, c.segments.size()) << c.name;
}

TEST(WireframeGeometry, SphereCirclesLieOnTheSphere) {
    const VECTOR centre = {5, -3, 2};
    const Segments sphere = Of(SphereOutline, centre, 10);
    for (const Segment& s : sphere) {
        // Turning and mirroring keep lengths, so the tight tolerance holds even for the circles
        // turned by a not quite exact quarter.
        EXPECT_NEAR(10.0, Length(VecSub(s.a, centre)), 1e-9);
        EXPECT_NEAR(10.0, Length(VecSub(s.b, centre)), 1e-9);
    }
}

TEST(WireframeGeometry, SphereEquatorAndTheCircleAtHeightMinusFive) {
    const Segments sphere = Of(SphereOutline, VECTOR{0, 0, 0}, 10);
    for (VECTOR p : {VECTOR{10, 0, 0}, VECTOR{-10, 0, 0}, VECTOR{0, 0, 10}, VECTOR{0, 0, -10}})
        EXPECT_TRUE(HasEndpoint(sphere, p, 1e-9)) << p.x << "," << p.y << "," << p.z;
    // Height -5 is i = -1: s = sqrt(100 - 25) = 8.660, and the first corner after (-s, t, 0) has u
    // = -s/2 = -4.330 and z = sqrt(75 - 18.75) = 7.5.
    EXPECT_TRUE(HasSegment(sphere, {-8.660, -5, 0}, {-4.330, -5, 7.5}, 1e-3));
    // The polar circles collapse: zero-length segments at (0, +-10, 0).
    int zeroLength = 0;
    for (const Segment& s : sphere)
        if (Length(VecSub(s.a, s.b)) == 0.0) ++zeroLength;
    // Two polar circles, four lines per half circle, six images. At i = +-2 the root is exactly 0
    // for radius 10, so comparing lengths with 0.0 works.
    EXPECT_EQ(2 * 4 * 6, zeroLength);
}

TEST(WireframeGeometry, DegenerateSphereRadii) {
    const VECTOR centre = {4, 5, 6};
    // Radius 0: every segment collapses onto the centre.
    for (const Segment& s : Of(SphereOutline, centre, 0)) {
        EXPECT_TRUE(Near(s.a, centre, 0));
        EXPECT_TRUE(Near(s.b, centre, 0));
    }
    // A negative radius draws the same circles, the families at +t and -t trading places.
    const Segments positive = Of(SphereOutline, centre, 10),
                   negative = Of(SphereOutline, centre, -10);
    ASSERT_EQ(positive.size(), negative.size());
    // For radius -10, i = 1 gives t = -5, the height i = -1 has for radius 10; s depends on
    // squares only.
    for (const Segment& s : negative) EXPECT_TRUE(HasSegment(positive, s.a, s.b, 1e-9));
}

TEST(WireframeGeometry, PlaneSquareFollowsItsRotation) {
    const Segments flat = Of(GridSquareOutline, VECTOR{0, 0, 0}, VECTOR{0, 0, 0});
    // Multiples of 25 are exact in a double, so the loop reaches k = 100 and checks nine
    // positions.
    for (double k = -100; k <= 100; k += 25) {
        EXPECT_TRUE(HasSegment(flat, {k, 0, -100}, {k, 0, 100}, 1e-12)) << "x = " << k;
        EXPECT_TRUE(HasSegment(flat, {-100, 0, k}, {100, 0, k}, 1e-12)) << "z = " << k;
    }
    // Turned by 90 degrees about Z the square stands in the plane x = 0 (up to the rotation
    // factor's 3.1415 / 180, which leaves x at about 100 * 4.6e-5).
    const Segments upright = Of(GridSquareOutline, VECTOR{0, 0, 0}, VECTOR{0, 0, 90});
    for (const Segment& s : upright) {
        EXPECT_NEAR(0.0, s.a.x, 0.005);
        EXPECT_NEAR(0.0, s.b.x, 0.005);
    }
    // The square is symmetric, so an edge stands at y = -100 whichever way it is turned.
    EXPECT_TRUE(HasSegment(upright, {0, -100, -100}, {0, -100, 100}, 0.01));
    // Moved with its position.
    EXPECT_TRUE(HasSegment(Of(GridSquareOutline, VECTOR{0, 100, 0}, VECTOR{0, 0, 0}),
                           VECTOR{-100, 100, 25}, {100, 100, 25}, 1e-12));
}

TEST(WireframeGeometry, TubeOutlineLiesOnItsEllipticCylinder) {
    const VECTOR size = {30, 8, 4};
    const Segments tube = Of(TubeOutline, VECTOR{0, 0, 0}, VECTOR{0, 0, 0}, size);
    for (const Segment& s : tube) {
        for (VECTOR p : {s.a, s.b}) {
            EXPECT_NEAR(30.0, std::fabs(p.x), 1e-12);
            // For example k = 2 gives z = 2 and y = 8 * sqrt(1 - 0.25) = 6.928, so the sum is 0.75
            // + 0.25.
            EXPECT_NEAR(1.0, (p.y / 8) * (p.y / 8) + (p.z / 4) * (p.z / 4), 1e-12);
        }
    }
    // Each cap starts on y = 0 at z = -Ez and closes at z = +Ez.
    EXPECT_TRUE(HasEndpoint(tube, {-30, 0, -4}, 1e-12));
    EXPECT_TRUE(HasEndpoint(tube, {30, 0, 4}, 1e-12));
    EXPECT_TRUE(HasSegment(tube, {-30, 8, 0}, {30, 8, 0}, 1e-12));
}

TEST(WireframeGeometry, FlatTubeStaysFinite) {
    // With size.z = 0 the quotient z / Ez would be 0 / 0; the routine takes 0 instead, which makes
    // every station's half-height 2.
    for (const Segment& s : Of(TubeOutline, VECTOR{0, 0, 0}, VECTOR{0, 0, 0}, VECTOR{1, 2, 0})) {
        EXPECT_TRUE(std::isfinite(s.a.y) && std::isfinite(s.b.y));
        EXPECT_EQ(0.0, s.a.z);
    }
}

TEST(WireframeGeometry, LightStarAroundItsPosition) {
    const VECTOR p = {1, 2, 3};
    const Segments star = Of(LightOutline, p);
    for (size_t i = 0; i < star.size(); ++i) {
        const Segment& s = star[i];
        const VECTOR mid = VecScale(VecAdd(s.a, s.b), 0.5);
        EXPECT_TRUE(Near(mid, p, 1e-12)) << i;
        // The first three lines are the axes, 2 x 20 long; the diagonals after them are about
        // 46.19.
        EXPECT_NEAR(i < 3 ? 40.0 : 2 * 13.3332 * std::sqrt(3.0), Length(VecSub(s.b, s.a)), 1e-9)
            << i;
    }
}

TEST(WireframeGeometry, CameraRaysStartAtTheCamera) {
    const VECTOR eye = {0, 0, -100};
    const Segments camera = Of(CameraOutline, eye, VECTOR{0, 0, 0});
    for (const Segment& s : camera) EXPECT_TRUE(Near(s.a, eye, 0));
    // The corner (1, 1, 1) is scaled to (20, 20, 40) and added to the eye, so z = -100 + 40 = -60.
    EXPECT_TRUE(Near(camera[0].b, {20, 20, -60}, 1e-12));
    EXPECT_TRUE(Near(camera[2].b, {-20, -20, -60}, 1e-12));
    // The viewing ray comes after the four corner rays. Turned half round it ends at -100 - 40 =
    // -140 instead.
    EXPECT_TRUE(Near(camera[4].b, {0, 0, -60}, 1e-12));
    // Turned half round about Y the camera looks along -z.
    EXPECT_NEAR(-140.0, Of(CameraOutline, eye, VECTOR{0, 180, 0})[4].b.z, 1e-3);
}

TEST(WireframeGeometry, MarkerArmsAreUnrotatedAxes) {
    const Segments marker = Of(MarkerOutline, VECTOR{1, 1, 1});
    EXPECT_TRUE(Near(marker[0].b, {21, 1, 1}, 0));
    EXPECT_TRUE(Near(marker[1].b, {1, 21, 1}, 0));
    EXPECT_TRUE(Near(marker[2].b, {1, 1, 21}, 0));
}

}  // namespace
