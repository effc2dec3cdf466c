#include "win/dialogs/colour_stops.h"

#include <gtest/gtest.h>

#include <cmath>

#include "win/dialogs/function_list.h"

namespace {

// PickStop takes the last stop with pos - v < 0.05, without an absolute value.
TEST(PickStopTest, LastStopLessThanAFiftiethRightOfThePress) {
    COL stops[3] = {};
    const double positions[3] = {0.0, 0.5, 1.0};
    for (int i = 0; i < 3; ++i) {
        stops[i].pos = positions[i];
        stops[i].next = i < 2 ? &stops[i + 1] : nullptr;
    }
    struct Case {
        double v;
        int picked;  // index, -1 for none
    };
    const Case cases[] = {
        {0.02, 0},   // just right of the first stop
        {0.46, 1},   // less than 0.05 left of the middle stop
        {0.44, 0},   // further left: the middle stop does not qualify
        {0.9, 1},    // anywhere right of the middle stop, short of the last
        {0.97, 2},   // near the last
        {1.0, 2},    // right of the last stop, anywhere in the band
        {-0.1, -1},  // left of everything
    };
    for (const Case& c : cases) {
        COL* picked = PickStop(stops, c.v);
        EXPECT_EQ(picked, c.picked < 0 ? nullptr : &stops[c.picked]) << "v = " << c.v;
    }
    EXPECT_EQ(PickStop(nullptr, 0.5), nullptr);
    EXPECT_EQ(CountStops(stops), 3);
    EXPECT_EQ(CountStops(nullptr), 0);
}

TEST(LowByteTest, LowEightBitsOfTheTruncatedValue) {
    struct Case {
        double value;
        int byte;
    };
    const Case cases[] = {{0, 0},
                          {255.9, 255},
                          {256, 0},
                          {300, 44},
                          {-1, 255},
                          {-0.5, 0},
                          {1e20, 0},
                          {9007199254740992.0 + 258, 2},
                          {NAN, 0},
                          {INFINITY, 0},
                          {4294967296.0 + 7, 7}};
    for (const Case& c : cases) EXPECT_EQ(LowByte(c.value), c.byte) << c.value;
}

// Item data, not the position, carries the code; they differ from "Chess 1" on.
TEST(FunctionListTest, PositionsAndCodes) {
    struct Case {
        const char* text;
        std::uint16_t code;
        int position;
    };
    const Case cases[] = {{"Monochrome", FUNC_MONOCHROME, 0}, {"Chess 1", FUNC_CHESS1, 2},
                          {"Stripes", FUNC_STRIPES, 3},       {"Wood", FUNC_WOOD, 4},
                          {"Mandelbrot", FUNC_MANDELBROT, 9}, {"DNoise", FUNC_DNOISE, 10},
                          {"Waves", FUNC_WAVES, 11}};
    for (const Case& c : cases) {
        EXPECT_EQ(FunctionListPosition(c.code), c.position) << c.text;
        EXPECT_STREQ(FUNCTION_ENTRIES[c.position].text, c.text);
    }
    EXPECT_EQ(FunctionListPosition(12), -1);
    EXPECT_EQ(FunctionListPosition(0x8003), -1);
}

}  // namespace
