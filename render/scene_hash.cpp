#include "render/scene_hash.h"

#include <cstring>

namespace {

constexpr std::uint64_t FNV_OFFSET_BASIS = 0xcbf29ce484222325ULL;
constexpr std::uint64_t FNV_PRIME = 0x100000001b3ULL;

}  // namespace

SceneHash::SceneHash() : h_(FNV_OFFSET_BASIS) {}

// The bytes are taken eight at a time (little-endian words, one multiply each), so hashing a
// scene of many megabytes costs a small part of reading it. Bytes short of a word wait for the
// next ones; those of a last short word are taken one by one at the end.
void SceneHash::Add(const std::uint8_t* bytes, std::size_t size) {
    while (size > 0 && kept_ > 0) {
        keptBytes_[kept_++] = *bytes++;
        --size;
        if (kept_ == WORD) {
            Word(keptBytes_);
            kept_ = 0;
        }
    }
    for (; size >= WORD; bytes += WORD, size -= WORD) {
        Word(bytes);
    }
    if (size > 0) {  // bytes may be null when there are none
        std::memcpy(keptBytes_, bytes, size);
        kept_ += size;
    }
}

std::uint64_t SceneHash::Value() const {
    std::uint64_t h = h_;
    for (std::size_t i = 0; i < kept_; ++i) {
        h = (h ^ keptBytes_[i]) * FNV_PRIME;
    }
    return h;
}

void SceneHash::Word(const std::uint8_t* bytes) {
    std::uint64_t word = 0;
    for (std::size_t b = 0; b < WORD; ++b) {
        word |= static_cast<std::uint64_t>(bytes[b]) << (8 * b);
    }
    h_ = (h_ ^ word) * FNV_PRIME;
}

bool HashFileBytes(std::FILE* file, std::uint64_t* hash) {
    SceneHash h;
    std::uint8_t buffer[1 << 16];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
        h.Add(buffer, n);
    }
    if (std::ferror(file)) {
        return false;
    }
    *hash = h.Value();
    return true;
}

std::uint64_t HashBytes(const std::uint8_t* bytes, std::size_t size) {
    SceneHash h;
    h.Add(bytes, size);
    return h.Value();
}
