#pragma once

// lumo's record allocator: records come from an arena (render/record_arena.h) and stay until
// the allocator ends, as the scene of a run does (Release gives nothing back by itself); every
// record obtained advances a spinner on the console ("|", "/", a horizontal line, "\"), and a
// request that finds no memory ends the program with a message and exit status 255, so
// Allocate never returns null.
//
// The spinner's characters are all written, but they reach the terminal at most every
// SPINNER_INTERVAL (and with the next message): sending each one at once would cost more than
// reading the record it stands for.

#include <chrono>
#include <cstddef>
#include <string>

#include "core/scene/record_list.h"
#include "render/record_arena.h"
#include "platform/dos/console.h"

class LumoAllocator final : public RecordAllocator {
  public:
    using Heap = void* (*)(std::size_t size);

    // heap, when given, stands in for the arena: it obtains zero-filled bytes, which are never
    // given back, or null.
    explicit LumoAllocator(Console& console, Heap heap = nullptr);

    void* Allocate(std::size_t size) override;
    void Release(RECORD* record) override;
    // Readies the arena for them, its pages faulted in by helper threads; then gives back
    // what was not taken.
    void Expect(std::size_t bytes) override;
    void ExpectNoMore() override;

  private:
    Console& console_;
    Heap heap_;
    RecordArena arena_;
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

// The most threads that fault in the records' memory ahead of a large read.
constexpr int RECORD_FAULT_HELPERS = 8;

// The spinner's four characters in code page 437.
constexpr unsigned char SPINNER[4] = {'|', '/', 0xC4, '\\'};
