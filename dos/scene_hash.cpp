#include "dos/scene_hash.h"

namespace {

constexpr std::uint64_t FNV_OFFSET_BASIS = 0xcbf29ce484222325ULL;
constexpr std::uint64_t FNV_PRIME = 0x100000001b3ULL;

}  // namespace

bool HashFileBytes(std::FILE* file, std::uint64_t* hash) {
    std::uint64_t h = FNV_OFFSET_BASIS;
    unsigned char buffer[1 << 16];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
        for (std::size_t i = 0; i < n; ++i) {
            h = (h ^ buffer[i]) * FNV_PRIME;
        }
    }
    if (std::ferror(file)) {
        return false;
    }
    *hash = h;
    return true;
}
