#pragma once

// The 18-byte header of an uncompressed 24-bit TGA picture whose rows are stored bottom row
// first (origin at the lower left), without identification field or colour map.

#include <array>
#include <cstddef>
#include <cstdint>

constexpr std::size_t TGA_HEADER_SIZE = 18;

using TgaHeaderBytes = std::array<std::uint8_t, TGA_HEADER_SIZE>;

// Zero bytes except: byte 2 = 2 (uncompressed true colour), bytes 12..15 the width and height
// low byte first, byte 16 = 24 bits per pixel, byte 17 = 0 (no attribute bits, lower-left
// origin).
TgaHeaderBytes TgaHeader(std::uint16_t width, std::uint16_t height);
