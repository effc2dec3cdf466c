#pragma once

// The bytes of a regular file as a scene reader takes them (core/scene/scene_images.h), read
// ahead on a thread of its own: the system's copying of a large file's bytes is done on
// another core while the reader decodes the bytes read before.

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

#include "core/scene/scene_images.h"

class ReadAheadSource final : public ImageSource {
  public:
    ReadAheadSource() = default;
    // Stops the reading if it still runs, and waits for the thread.
    ~ReadAheadSource();
    ReadAheadSource(const ReadAheadSource&) = delete;
    ReadAheadSource& operator=(const ReadAheadSource&) = delete;

    // Begins reading the open file from its start to its end, by position (the file's own
    // offset stays as it is). False when the thread, or memory for its pieces, cannot be had.
    bool Start(int descriptor);

    std::size_t Get(std::uint8_t* image, std::size_t size) override;
    bool Failed() const override { return failed_; }

  private:
    // A piece of the file as read, in the ring of pieces.
    struct Piece {
        std::vector<std::uint8_t> bytes;
        std::size_t size = 0;  // the bytes read into it
        bool last = false;     // the file ends with it (or a read failed after it)
    };
    void Read(int descriptor);
    // The next piece in turn, once read; false when the file has ended.
    bool Next();

    std::vector<Piece> ring_;
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::size_t read_ = 0;   // pieces read so far (the ring's slot is the count modulo its size)
    std::size_t taken_ = 0;  // pieces the reader was given so far
    bool stopping_ = false;
    bool readFailed_ = false;  // set by the thread with the last piece
    // The reader's side.
    const Piece* current_ = nullptr;
    std::size_t at_ = 0;
    bool ended_ = false;
    bool failed_ = false;
};

// The size of a piece, and how many the thread may read ahead of the reader.
constexpr std::size_t READ_AHEAD_PIECE = std::size_t{1} << 20;
constexpr std::size_t READ_AHEAD_PIECES = 4;
