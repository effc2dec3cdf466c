/*
 * Checks the number conversions in both directions, and the search for the nearest name that the
 * reader's messages rely on. Written doubles are parsed again and compared bit for bit; spellings
 * are checked by tables that go through ExpectParses, which takes the parser as a function pointer
 * so that one loop serves doubles and words alike.
 */
#include "core/scene_text/text_numbers.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

#include "core/scene_text/nearest_name.h"

namespace {

// A text, what parsing it gives, and the number it stands for when it is one.
template <class T>
struct ParseCase {
    const char* text;
    NumberParse result;
    T value;
};

// Each text parses to its result, into a number that starts as start; one that is a number
// gives its value (a NaN gives a NaN).
template <class T, std::size_t N>
void ExpectParses(NumberParse (*parse)(std::string_view, T*), T start,
                  const ParseCase<T> (&cases)[N]) {
    for (const ParseCase<T>& c : cases) {
        T value = start;
        EXPECT_EQ(parse(c.text, &value), c.result) << c.text;
        // For a refused text the value in the table is only a filler and is not compared.
        if (c.result != NumberParse::Ok) continue;
        // A NaN is not equal to itself, so it needs a test of its own. The cast lets the same line
        // compile for the integer type of the words.
        if (std::isnan(static_cast<double>(c.value))) {
            EXPECT_TRUE(std::isnan(static_cast<double>(value))) << c.text;
        } else {
            EXPECT_EQ(value, c.value) << c.text;
        }
    }
}

// Every finite double, the infinities and the quiet NaN read back bit for bit.
TEST(TextNumbers, WrittenNumbersReadBackExactly) {
    // A fixed seed gives the same numbers in every run, so a failure can be repeated.
    std::mt19937_64 random(7);
    std::vector<double> values = {0.0,
                                  -0.0,
                                  0.1,
                                  1.3,
                                  1e21,
                                  -1e-7,
                                  std::numeric_limits<double>::max(),
                                  std::numeric_limits<double>::lowest(),
                                  std::numeric_limits<double>::min(),
                                  std::numeric_limits<double>::denorm_min(),
                                  std::numeric_limits<double>::infinity(),
                                  -std::numeric_limits<double>::infinity(),
                                  std::numeric_limits<double>::quiet_NaN()};
    while (values.size() < 20000) {
        // Random bits rather than random values: this spreads the numbers over all exponents, very
        // small ones included.
        double d = std::bit_cast<double>(random());
        // Drops the bit patterns that are infinities or NaNs. The text .nan cannot carry the
        // payload of an arbitrary NaN, so those could not read back bit for bit.
        if (std::isfinite(d)) values.push_back(d);
    }
    for (double value : values) {
        const std::string text = FormatDouble(value);
        double back = 0;
        ASSERT_EQ(ParseDouble(text, &back), NumberParse::Ok) << text;
        // Compares bits because == would take -0.0 for 0.0 and would fail for the NaN.
        EXPECT_EQ(std::bit_cast<std::uint64_t>(back), std::bit_cast<std::uint64_t>(value)) << text;
    }
    // The shortest text that reads back: 0.06 rather than 0.059999999999999998, and -100 without
    // an exponent.
    EXPECT_EQ(FormatDouble(0.06), "0.06");
    EXPECT_EQ(FormatDouble(-100), "-100");
    EXPECT_EQ(FormatDouble(-std::numeric_limits<double>::infinity()), "-.inf");
}

TEST(TextNumbers, TheCoreSchemasSpellingsAndNoOther) {
    // Among the refusals, "--1" shows that only one sign is taken and "1 " that white space is not
    // skipped.
    const ParseCase<double> cases[] = {
        {"12", NumberParse::Ok, 12},
        {"+1.5", NumberParse::Ok, 1.5},
        {"-.5", NumberParse::Ok, -0.5},
        {"1.", NumberParse::Ok, 1},
        {"2E3", NumberParse::Ok, 2000},
        {"1e+2", NumberParse::Ok, 100},
        {"-.Inf", NumberParse::Ok, -INFINITY},
        {".NaN", NumberParse::Ok, NAN},
        {"1e400", NumberParse::OutOfRange, 0},
        {"-1e400", NumberParse::OutOfRange, 0},
        {"1e-400", NumberParse::OutOfRange, 0},
        {"inf", NumberParse::NotANumber, 0},
        {"nan", NumberParse::NotANumber, 0},
        {"0x10", NumberParse::NotANumber, 0},
        {"1_000", NumberParse::NotANumber, 0},
        {"", NumberParse::NotANumber, 0},
        {".", NumberParse::NotANumber, 0},
        {"1e", NumberParse::NotANumber, 0},
        {"--1", NumberParse::NotANumber, 0},
        {"1 ", NumberParse::NotANumber, 0},
        {"true", NumberParse::NotANumber, 0},
    };
    ExpectParses<double>(ParseDouble, 0, cases);
}

TEST(TextNumbers, WordsAreSixteenBits) {
    // Tries both sides of the limit: 65535 passes, 65536 and 0x10000 fit the wider type used for
    // parsing but not a word. The number of twenty nines overflows even 64 bits and so reaches the
    // same answer by the other condition.
    const ParseCase<std::uint16_t> cases[] = {
        {"0", NumberParse::Ok, 0},
        {"65535", NumberParse::Ok, 65535},
        {"0x4006", NumberParse::Ok, 0x4006},
        {"65536", NumberParse::OutOfRange, 0},
        {"0x10000", NumberParse::OutOfRange, 0},
        {"99999999999999999999", NumberParse::OutOfRange, 0},
        {"-1", NumberParse::NotANumber, 0},
        {"1.5", NumberParse::NotANumber, 0},
        {"0x", NumberParse::NotANumber, 0},
        {"sphere", NumberParse::NotANumber, 0},
    };
    // Starts from 1, not 0, so that the case "0" passes only if the parser really stores its
    // result.
    ExpectParses<std::uint16_t>(ParseWord, 1, cases);
}

TEST(NearestName, SmallestEditDistanceWithoutCase) {
    const std::string_view keys[] = {"position", "rotation", "size", "colours"};
    // Two letters added, the u and the s.
    EXPECT_EQ(NearestName("color", keys), "colours");
    EXPECT_EQ(NearestName("Positon", keys), "position");
    EXPECT_EQ(NearestName("sizes", keys), "size");
    EXPECT_EQ(NearestName("rot", keys), "size");  // three edits either way: the first of equals
    // Two letters replaced, k by s and e by i, and a g added.
    EXPECT_EQ(EditDistance("kitten", "sitting"), 3);
    EXPECT_EQ(EditDistance("", "abc"), 3);
    EXPECT_EQ(EditDistance("ABC", "abc"), 0);
}

}  // namespace
