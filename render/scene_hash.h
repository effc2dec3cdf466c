#pragma once

// The hash a picture record keeps of the scene file it was traced from, so that continuing a
// stopped picture can tell whether the scene is the same: 64-bit FNV-1a over the file's bytes
// taken as little-endian eight-byte words.
// It tells files apart that differ by accident (an edit, another scene), not on purpose.

#include <cstddef>
#include <cstdint>
#include <cstdio>

// The hash of bytes taken in pieces of any size, as a reader meets them: the same as of all
// of them at once.
class SceneHash {
  public:
    SceneHash();
    void Add(const std::uint8_t* bytes, std::size_t size);
    // The hash of the bytes added so far.
    std::uint64_t Value() const;

  private:
    static constexpr std::size_t WORD = 8;
    void Word(const std::uint8_t* bytes);

    std::uint64_t h_;
    std::uint8_t keptBytes_[WORD] = {};  // the start of a word not yet complete
    std::size_t kept_ = 0;
};

// The hash of the bytes from the file's position to its end; false when they cannot be read.
bool HashFileBytes(std::FILE* file, std::uint64_t* hash);

// The hash of bytes held in memory: the same as of a file holding them.
std::uint64_t HashBytes(const std::uint8_t* bytes, std::size_t size);
