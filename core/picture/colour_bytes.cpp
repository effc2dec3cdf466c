#include "core/picture/colour_bytes.h"

namespace {

// From this magnitude on every double is a whole multiple of 256, so its low 8 bits are 0;
// the bound also keeps the conversion to a 64-bit integer inside that type's range.
constexpr double ALL_LOW_BITS_ZERO = 4611686018427387904.0;  // 2^62

}  // namespace

std::uint8_t ColourByte(double value) {
    if (value > 255.0) {
        return 255;
    }
    // NaN, minus infinity and everything down from -2^62 (all whole numbers, so their
    // truncations are themselves) give 0.
    if (!(value > -ALL_LOW_BITS_ZERO)) {
        return 0;
    }
    // Above -2^62 the truncation lies inside the 64-bit range, and the conversion truncates.
    return static_cast<std::uint8_t>(static_cast<std::int64_t>(value) & 0xFF);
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
