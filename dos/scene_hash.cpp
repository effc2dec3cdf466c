#include "dos/scene_hash.h"

#include <cstring>

namespace {

constexpr std::uint64_t FNV_OFFSET_BASIS = 0xcbf29ce484222325ULL;
constexpr std::uint64_t FNV_PRIME = 0x100000001b3ULL;
constexpr std::size_t WORD = 8;

}  // namespace

bool HashFileBytes(std::FILE* file, std::uint64_t* hash) {
    std::uint64_t h = FNV_OFFSET_BASIS;
    // The file is taken eight bytes at a time (little-endian words, one multiply each), so
    // hashing a scene of many megabytes costs a small part of reading it; the bytes of a last
    // short word are taken one by one. Bytes left over from one read are moved to the front of
    // the buffer, so how the reads fall does not change the hash.
    unsigned char buffer[1 << 16];
    std::size_t kept = 0;
    std::size_t n;
    while ((n = std::fread(buffer + kept, 1, sizeof buffer - kept, file)) > 0) {
        const std::size_t have = kept + n;
        std::size_t i = 0;
        for (; i + WORD <= have; i += WORD) {
            std::uint64_t word = 0;
            for (std::size_t b = 0; b < WORD; ++b) {
                word |= static_cast<std::uint64_t>(buffer[i + b]) << (8 * b);
            }
            h = (h ^ word) * FNV_PRIME;
        }
        kept = have - i;
        std::memmove(buffer, buffer + i, kept);
    }
    if (std::ferror(file)) {
        return false;
    }
    for (std::size_t i = 0; i < kept; ++i) {
        h = (h ^ buffer[i]) * FNV_PRIME;
    }
    *hash = h;
    return true;
}
