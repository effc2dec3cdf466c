#pragma once

// The hash a picture record keeps of the scene file it was traced from, so that continuing a
// stopped picture can tell whether the scene is the same: 64-bit FNV-1a over the file's bytes
// taken as little-endian eight-byte words.
// It tells files apart that differ by accident (an edit, another scene), not on purpose.

#include <cstddef>
#include <cstdint>
#include <cstdio>

// The hash of the bytes from the file's position to its end; false when they cannot be read.
bool HashFileBytes(std::FILE* file, std::uint64_t* hash);

// The hash of bytes held in memory: the same as of a file holding them.
std::uint64_t HashBytes(const std::uint8_t* bytes, std::size_t size);
