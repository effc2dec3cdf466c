#pragma once

// The elapsed time of a finished trace as the window title shows it.

#include <cstddef>
#include <cstdint>

// Room for three 32-bit numbers, two colons and the terminator (the longest real text,
// 1193046 hours, takes 14 bytes).
constexpr std::size_t ELAPSED_TEXT_SIZE = 34;

// Writes "hh:mm:ss" ("%02lu:%02lu:%02lu") for end - start seconds into buffer (at least
// ELAPSED_TEXT_SIZE bytes) and returns buffer. The difference is taken as an unsigned 32-bit
// count, so a clock that went backwards gives a large count rather than a negative one; hours
// are not reduced modulo 24.
char* FormatElapsed(std::uint32_t start, std::uint32_t end, char* buffer);
