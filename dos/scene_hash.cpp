#include "dos/scene_hash.h"

#include <cstring>

namespace {

constexpr std::uint64_t FNV_OFFSET_BASIS = 0xcbf29ce484222325ULL;
constexpr std::uint64_t FNV_PRIME = 0x100000001b3ULL;
constexpr std::size_t WORD = 8;

// The bytes are taken eight at a time (little-endian words, one multiply each), so hashing a
// scene of many megabytes costs a small part of reading it; the bytes of a last short word are
// taken one by one.
class WordHash {
  public:
    // Takes the whole words at the start of the bytes; returns how many bytes are left over
    // at the end (fewer than a word).
    std::size_t Words(const std::uint8_t* bytes, std::size_t size) {
        std::size_t i = 0;
        for (; i + WORD <= size; i += WORD) {
            std::uint64_t word = 0;
            for (std::size_t b = 0; b < WORD; ++b) {
                word |= static_cast<std::uint64_t>(bytes[i + b]) << (8 * b);
            }
            h_ = (h_ ^ word) * FNV_PRIME;
        }
        return size - i;
    }

    // The last bytes, one by one; then the hash is complete.
    std::uint64_t End(const std::uint8_t* bytes, std::size_t size) {
        for (std::size_t i = 0; i < size; ++i) {
            h_ = (h_ ^ bytes[i]) * FNV_PRIME;
        }
        return h_;
    }

  private:
    std::uint64_t h_ = FNV_OFFSET_BASIS;
};

}  // namespace

bool HashFileBytes(std::FILE* file, std::uint64_t* hash) {
    // Bytes left over from one read are moved to the front of the buffer, so how the reads
    // fall does not change the hash.
    WordHash h;
    std::uint8_t buffer[1 << 16];
    std::size_t kept = 0;
    std::size_t n;
    while ((n = std::fread(buffer + kept, 1, sizeof buffer - kept, file)) > 0) {
        const std::size_t have = kept + n;
        kept = h.Words(buffer, have);
        std::memmove(buffer, buffer + have - kept, kept);
    }
    if (std::ferror(file)) {
        return false;
    }
    *hash = h.End(buffer, kept);
    return true;
}

std::uint64_t HashBytes(const std::uint8_t* bytes, std::size_t size) {
    WordHash h;
    const std::size_t kept = h.Words(bytes, size);
    return h.End(bytes + size - kept, kept);
}
