/*
 * Checks the colour lookup against a table of cases, comparing channels for exact equality. Each
 * case builds its own small scene, gives the stops to a sphere's layer and looks up one value in
 * the resulting list. The links and position of the result then tell whether a stop came back
 * whole or a colour was interpolated. A separate test covers the null list, which needs no scene.
 */
#include "core/engine/colour_table.h"

#include <gtest/gtest.h>

#include <limits>

#include "core/engine/engine_test_support.h"

namespace {

struct LookupCase {
    const char* name;
    // Copying a case does not copy its stops; they live only as long as the cases array.
    std::initializer_list<Stop> stops;
    double v;
    COL expected;   // links and pos checked only for stops returned as they are
    int stopIndex;  // which stop is returned unchanged, or -1 for an interpolated value
};

TEST(ColourTableTest, Lookups) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Stop black{0.0, 0, 0, 0, 0};
    const Stop white{1.0, 255, 255, 255, 255};
    const Stop at02{0.2, 10, 20, 30, 40};
    const Stop at06{0.6, 50, 60, 70, 80};
    auto Colour = [](double r, double g, double b, double a) {
        return COL{nullptr, nullptr, 0, 0.0, r, g, b, a};
    };
    // A value exactly on a stop still takes the interpolating path: at 0.2 the first stop is not
    // above it, so the first pair answers with t = 0.
    const LookupCase cases[] = {
        {"quarter", {black, white}, 0.25, Colour(63.75, 63.75, 63.75, 63.75), -1},
        {"beyond 1 clamps to 1", {black, white}, 1.7, Colour(255, 255, 255, 255), -1},
        {"below 0 clamps to 0", {black, white}, -3, Colour(0, 0, 0, 0), -1},
        {"not a number is 1", {black, white}, nan, Colour(255, 255, 255, 255), -1},
        {"single stop at 0", {{0.5, 1, 2, 3, 4}}, 0, Colour(1, 2, 3, 4), 0},
        {"single stop at 1", {{0.5, 1, 2, 3, 4}}, 1, Colour(1, 2, 3, 4), 0},
        {"before the first stop", {at02, at06}, 0.1, Colour(10, 20, 30, 40), 0},
        {"after the last stop", {at02, at06}, 0.9, Colour(50, 60, 70, 80), 1},
        {"at the first stop", {at02, at06}, 0.2, Colour(10, 20, 30, 40), -1},
        {"two stops at one place",
         {{0.5, 1, 1, 1, 1}, {0.5, 9, 9, 9, 9}},
         0.5,
         Colour(1, 1, 1, 1),
         -1},
        // List order, not sorted order: 0.8 lies above 0.5, so the first stop is the answer.
        {"unsorted, first stop above",
         {{0.8, 8, 0, 0, 0}, {0.3, 3, 0, 0, 0}, {0.9, 9, 0, 0, 0}},
         0.5,
         Colour(8, 0, 0, 0),
         0},
        {"unsorted, second pair",
         {{0.8, 8, 0, 0, 0}, {0.3, 3, 0, 0, 0}, {0.9, 9, 0, 0, 0}},
         0.85,
         Colour((1 - (0.85 - 0.3) / 0.6) * 3 + (0.85 - 0.3) / 0.6 * 9, 0, 0, 0),
         -1},
    };
    for (const LookupCase& k : cases) {
        SCOPED_TRACE(k.name);
        TestScene t;
        ED_OBJ* o = t.Add(TYPE_SPHERE, VECTOR{0, 0, 0}, VECTOR{1, 1, 1});
        // Replaces the white stop that Add puts in the layer.
        t.SetStops(o->tex, k.stops);
        COL c = ColorAt(o->tex->cols, k.v);
        EXPECT_EQ(c.r, k.expected.r);
        EXPECT_EQ(c.g, k.expected.g);
        EXPECT_EQ(c.b, k.expected.b);
        EXPECT_EQ(c.a, k.expected.a);
        // The colour alone cannot tell the paths apart: clamping -3 to 0 gives black's channels,
        // but a returned black stop would have a non-null next.
        if (k.stopIndex < 0) {
            EXPECT_EQ(c.pos, 0.0);
            EXPECT_EQ(c.next, nullptr);
            EXPECT_EQ(c.prev, nullptr);
        } else {
            const COL* stop = o->tex->cols;
            for (int i = 0; i < k.stopIndex; ++i) stop = stop->next;
            EXPECT_EQ(c.pos, stop->pos);
            EXPECT_EQ(c.next, stop->next);
            EXPECT_EQ(c.prev, stop->prev);
        }
    }
}

// Zero in the a channel means opaque, since a holds transparency.
TEST(ColourTableTest, EmptyTableIsOpaqueBlack) {
    COL c = ColorAt(nullptr, 0.5);
    EXPECT_EQ(c.r, 0.0);
    EXPECT_EQ(c.g, 0.0);
    EXPECT_EQ(c.b, 0.0);
    EXPECT_EQ(c.a, 0.0);
    EXPECT_EQ(c.pos, 0.0);
    EXPECT_EQ(c.next, nullptr);
}

}  // namespace
