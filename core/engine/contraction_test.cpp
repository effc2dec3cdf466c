#include <gtest/gtest.h>

#include "core/engine/colour_table.h"
#include "core/engine/engine_test_support.h"

namespace {

// The engine must be built without fused multiply-add: (1 - t) a + t b at t = 0.3 with these
// channels rounds to 68.1815 only when both products are rounded before the sum; a fused
// evaluation gives 68.18149999999999.
TEST(BuildTest, ArithmeticIsNotContracted) {
    TestScene t;
    ED_OBJ* o = t.Add(TYPE_SPHERE, VECTOR{0, 0, 0}, VECTOR{1, 1, 1});
    t.SetStops(o->tex, {{0.0, 75.314, 0, 0, 0}, {1.0, 51.539, 0, 0, 0}});
    COL c = ColorAt(o->tex->cols, 0.3);
    EXPECT_EQ(c.r, 68.1815);
}

}  // namespace
