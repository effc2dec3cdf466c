#include "win/tracer/elapsed.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

struct ElapsedCase {
    std::uint32_t start;
    std::uint32_t end;
    const char* text;
};

TEST(FormatElapsed, FormatsHoursMinutesSeconds) {
    const ElapsedCase cases[] = {
        {1000, 1000, "00:00:00"},
        {1000, 1042, "00:00:42"},
        {0, 59, "00:00:59"},
        {0, 60, "00:01:00"},
        {0, 3599, "00:59:59"},
        {0, 3600, "01:00:00"},
        {500, 500 + 3 * 3600 + 25 * 60 + 7, "03:25:07"},
        // Hours are not reduced modulo 24 and may take more than two digits.
        {0, 25 * 3600, "25:00:00"},
        {0, 100 * 3600 + 1, "100:00:01"},
        {0, 4294967295u, "1193046:28:15"},
        // end before start: the unsigned difference wraps.
        {10, 9, "1193046:28:15"},
    };
    for (const ElapsedCase& c : cases) {
        char buffer[ELAPSED_TEXT_SIZE];
        std::memset(buffer, 'x', sizeof buffer);
        EXPECT_EQ(FormatElapsed(c.start, c.end, buffer), buffer);
        EXPECT_EQ(std::string(buffer), c.text) << c.start << " .. " << c.end;
    }
}

}  // namespace
