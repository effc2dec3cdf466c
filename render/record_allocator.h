#pragma once

// lumo's record allocator: records come from the heap; every record obtained advances a spinner
// on the console ("|", "/", a horizontal line, "\"), and a request the heap cannot meet ends the
// program with a message and exit status 255, so Allocate never returns null.
//
// The spinner's characters are all written, but they reach the terminal at most every
// SPINNER_INTERVAL (and with the next message): sending each one at once would cost more than
// reading the record it stands for.

#include <chrono>
#include <cstddef>
#include <string>

#include "core/scene/record_list.h"
#include "platform/dos/console.h"

class LumoAllocator final : public RecordAllocator {
  public:
    using Heap = void* (*)(std::size_t size);

    // heap obtains zero-filled bytes or null; the default is the C heap.
    explicit LumoAllocator(Console& console, Heap heap = nullptr);

    void* Allocate(std::size_t size) override;
    void Release(RECORD* record) override;

  private:
    Console& console_;
    Heap heap_;
    // The spinner's four steps as the console writes them, each character with its "\r".
    std::string spinnerTexts_[4];
    int spinner_ = 0;
    bool shown_ = false;
    int sinceClock_ = 0;  // records since the clock was last read
    std::chrono::steady_clock::time_point lastShown_{};
};

// How long the spinner's characters may wait in the console's buffer: short enough that it
// is seen turning.
constexpr std::chrono::milliseconds SPINNER_INTERVAL{40};
// How many records pass between two readings of the clock: a few hundred records are read in
// well under a millisecond.
constexpr int SPINNER_CLOCK_EVERY = 256;

// The spinner's four characters in code page 437.
constexpr unsigned char SPINNER[4] = {'|', '/', 0xC4, '\\'};
