#pragma once

// Engine colours (three doubles on the 0..255 scale, unclamped) to the bytes of a 24-bit
// picture. Both programs store pixels through these functions, so a scene gives the same file
// bytes whichever program writes it.

#include <cstdint>

#include "core/scene/records.h"

// One pixel as stored in a TGA file: blue first, red last.
struct BGR {
    std::uint8_t b;
    std::uint8_t g;
    std::uint8_t r;
};

// One channel: a value above 255 becomes 255; otherwise the value is truncated toward zero and
// its low 8 bits are the byte, so -1 gives 255 and anything between -1 and 1 gives 0. A value
// that is not a number gives 0.
std::uint8_t ColourByte(double value);

// colour.x is red, colour.y green, colour.z blue.
BGR ColourToBGR(VECTOR colour);

// Stores ColourToBGR's three bytes at p, blue first, as a row of the picture file holds them.
void PutColourBytes(std::uint8_t* p, VECTOR colour);
