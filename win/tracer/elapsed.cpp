/*
 * Splits the difference of two second counts into hours, minutes and seconds by remainders and
 * prints them into the caller's buffer.
 */
#include "win/tracer/elapsed.h"

#include <cstdio>

char* FormatElapsed(std::uint32_t start, std::uint32_t end, char* buffer) {
    const std::uint32_t e = end - start;
    // For e = 12307, e % 3600 is 1507: hh = 3, mm = 25, ss = 7.
    const std::uint32_t hh = (e - e % 3600) / 3600;
    const std::uint32_t rest = e - 3600 * hh;
    const std::uint32_t mm = (rest - rest % 60) / 60;
    const std::uint32_t ss = rest - 60 * mm;
    std::snprintf(buffer, ELAPSED_TEXT_SIZE, "%02lu:%02lu:%02lu", static_cast<unsigned long>(hh),
                  static_cast<unsigned long>(mm), static_cast<unsigned long>(ss));
    return buffer;
}
