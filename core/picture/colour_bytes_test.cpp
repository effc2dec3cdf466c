/*
 * Pins down how a colour's doubles become bytes: the clamp above 255, the truncation toward zero,
 * the low 8 bits of negative values, and the blue, green, red order.
 */
#include "core/picture/colour_bytes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

struct ByteCase {
    double value;
    int byte;
};

TEST(ColourByteTest, ClampsAboveTruncatesAndKeepsLowBits) {
    const double inf = std::numeric_limits<double>::infinity();
    // -257.0 is -256 - 1, so its low byte is 255. The case -4611686018427387904.0 sits on the
    // bound -2^62 and gives 0 by the early return, while the next one, 1024 higher, goes through
    // the integer conversion.
    const ByteCase cases[] = {
        {300.0, 255},
        {255.0, 255},
        {254.9, 254},
        {128.9, 128},
        {1.0, 1},
        {0.99, 0},
        {0.0, 0},
        {-0.5, 0},
        {-0.99, 0},
        {-1.0, 255},
        {-1.5, 255},
        {-2.0, 254},
        {-256.0, 0},
        {-257.0, 255},
        {-4294967297.0, 255},
        {-4503599627370497.0, 255},
        {1e300, 255},
        {-1e300, 0},
        {inf, 255},
        {-inf, 0},
        {-4611686018427387904.0, 0},
        {-4611686018427386880.0, 0},
        {-9007199254740994.0, 254},
    };
    for (const ByteCase& c : cases) {
        EXPECT_EQ(ColourByte(c.value), c.byte) << "value " << c.value;
    }
}

TEST(ColourByteTest, NotANumberGivesZero) {
    EXPECT_EQ(ColourByte(std::numeric_limits<double>::quiet_NaN()), 0);
    // A comparison with NaN is false whatever its sign, so both calls reach the return of 0.
    EXPECT_EQ(ColourByte(-std::numeric_limits<double>::quiet_NaN()), 0);
}

TEST(ColourToBGRTest, StoresBlueGreenRed) {
    const BGR bytes = ColourToBGR(VECTOR{300.0, 128.9, -0.5});
    EXPECT_EQ(bytes.b, 0);
    EXPECT_EQ(bytes.g, 128);
    EXPECT_EQ(bytes.r, 255);

    const BGR distinct = ColourToBGR(VECTOR{10.0, 20.0, 30.0});
    EXPECT_EQ(distinct.b, 30);
    EXPECT_EQ(distinct.g, 20);
    EXPECT_EQ(distinct.r, 10);
}

}  // namespace
