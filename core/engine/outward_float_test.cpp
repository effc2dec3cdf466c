// Doubles rounded outward to floats: each the nearest float on its side, whatever the value.

#include "core/engine/outward_float.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

namespace {

// Values that do not round to floats exactly, and the edges of the float range.
constexpr double AWKWARD[] = {
    0.1,
    -0.1,
    1.0 / 3,
    -2.0 / 3,
    16777217.0,                                 // 2^24 + 1, halfway between two floats
    -16777219.0,                                // 2^24 + 3, halfway, the other way to even
    1 + 0x1.0p-30,                              // just above a float
    1 - 0x1.0p-40,                              // just below one
    1e-40,                                      // among the floats below FLT_MIN
    -1e-46,                                     // below the smallest float: between it and 0
    0x1.0p-150,                                 // half the smallest float
    1e-310,                                     // a double below DBL_MIN
    -1e-310,
    static_cast<double>(FLT_MAX) * (1 + 0x1.0p-30),  // just beyond the largest float
    -static_cast<double>(FLT_MAX) * (1 + 0x1.0p-30),
    1e300,
    -1e300,
    DBL_MAX,
    -DBL_MAX,
};

TEST(OutwardFloatTest, EachSideIsTheNearestFloatOnThatSide) {
    for (double x : AWKWARD) {
        SCOPED_TRACE(testing::Message() << x);
        const float below = FloatBelow(x);
        const float above = FloatAbove(x);
        EXPECT_LT(static_cast<double>(below), x);
        EXPECT_GT(static_cast<double>(above), x);
        // No float lies between them: they are neighbours around x.
        EXPECT_EQ(std::nextafter(below, HUGE_VALF), above);
    }
}

TEST(OutwardFloatTest, FloatsAndInfinitiesStayAsTheyAre) {
    for (float f : {0.0f, 1.0f, -2.5f, 0.1f, FLT_MIN, -FLT_TRUE_MIN, FLT_MAX, -FLT_MAX, HUGE_VALF,
                    -HUGE_VALF}) {
        SCOPED_TRACE(testing::Message() << f);
        EXPECT_EQ(FloatBelow(f), f);
        EXPECT_EQ(FloatAbove(f), f);
    }
    // Zeros keep their sign on both sides.
    for (double zero : {0.0, -0.0}) {
        EXPECT_EQ(std::signbit(FloatBelow(zero)), std::signbit(zero));
        EXPECT_EQ(std::signbit(FloatAbove(zero)), std::signbit(zero));
        EXPECT_EQ(FloatBelow(zero), 0.0f);
        EXPECT_EQ(FloatAbove(zero), 0.0f);
    }
}

}  // namespace
