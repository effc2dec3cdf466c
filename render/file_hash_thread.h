#pragma once

// The hash of a regular file's bytes (render/scene_hash.h) taken on a thread of its own while
// the caller reads the same file: a large scene is hashed on another core as it is read, and
// its hash is the same as of the one pass over its bytes.

#include <atomic>
#include <cstdint>
#include <thread>
#include <vector>

class FileHashThread {
  public:
    FileHashThread() = default;
    // Stops the hashing if it still runs, and waits for the thread.
    ~FileHashThread();
    FileHashThread(const FileHashThread&) = delete;
    FileHashThread& operator=(const FileHashThread&) = delete;

    // Begins hashing every byte of the open file, from its start to its end, read by position
    // so that the file's own offset stays as it is. False when the thread, or memory for its
    // buffer, cannot be had; the caller then hashes the bytes itself.
    bool Start(int descriptor);

    // Waits for the hash of the whole file; false when the file could not be read to its end.
    bool Finish(std::uint64_t* hash);

  private:
    void Hash(int descriptor);

    std::vector<std::uint8_t> buffer_;
    std::thread thread_;
    std::atomic<bool> stop_{false};
    bool read_ = false;  // written by the thread, read once it is joined
    std::uint64_t hash_ = 0;
};

// The bytes the thread reads at a time.
constexpr std::size_t FILE_HASH_PIECE = std::size_t{1} << 20;
