#include "core/picture/colour_bytes.h"

#include <cmath>

namespace {

// From this magnitude on every double is a whole multiple of 256, so its low 8 bits are 0;
// the bound also keeps the conversion to a 64-bit integer inside that type's range.
constexpr double ALL_LOW_BITS_ZERO = 4611686018427387904.0;  // 2^62

}  // namespace

std::uint8_t ColourByte(double value) {
    if (value > 255.0) {
        return 255;
    }
    if (std::isnan(value)) {
        return 0;
    }
    const double whole = std::trunc(value);
    if (whole <= -ALL_LOW_BITS_ZERO) {  // also minus infinity
        return 0;
    }
    return static_cast<std::uint8_t>(static_cast<std::int64_t>(whole) & 0xFF);
}

BGR ColourToBGR(VECTOR colour) {
    return BGR{ColourByte(colour.z), ColourByte(colour.y), ColourByte(colour.x)};
}

void PutColourBytes(std::uint8_t* p, VECTOR colour) {
    const BGR bytes = ColourToBGR(colour);
    p[0] = bytes.b;
    p[1] = bytes.g;
    p[2] = bytes.r;
}
