#include "render/record_allocator.h"

#include <algorithm>
#include <cstdlib>
#include <thread>

#include "core/scene/memory_exhaustion.h"

LumoAllocator::LumoAllocator(Console& console, Heap heap) : console_(console), heap_(heap) {
    for (int step = 0; step < 4; ++step) {
        spinnerTexts_[step] = CodePageCharText(SPINNER[step], console.charset()) + "\r";
    }
}

void* LumoAllocator::Allocate(std::size_t size) {
    void* record = heap_ != nullptr ? heap_(size) : arena_.Allocate(size);
    if (record == nullptr) {
        console_.Print("%s", OutOfMemoryMessage(size).text);
        // The terminal is given back by the exit handlers of the console layer.
        std::exit(OUT_OF_MEMORY_STATUS);
    }
    console_.PutText(spinnerTexts_[spinner_], ConsoleFlush::Later);
    spinner_ = (spinner_ + 1) % 4;
    // The clock is read for every SPINNER_CLOCK_EVERY-th record only: reading it for each one
    // cost a tenth of a large scene's read.
    if (!shown_ || ++sinceClock_ >= SPINNER_CLOCK_EVERY) {
        sinceClock_ = 0;
        const auto now = std::chrono::steady_clock::now();
        if (!shown_ || now - lastShown_ >= SPINNER_INTERVAL) {
            console_.Flush();
            shown_ = true;
            lastShown_ = now;
        }
    }
    return record;
}

// The record stays in the arena, which gives back every record at once when it ends.
void LumoAllocator::Release(RECORD*) {}

void LumoAllocator::Expect(std::size_t bytes) {
    if (heap_ != nullptr) {
        return;
    }
    // A few helpers fault pages in faster than one thread cuts records from them; the reading
    // thread keeps a core of its own.
    const int cores = static_cast<int>(std::thread::hardware_concurrency());
    arena_.Prepare(bytes, std::clamp(cores - 1, 0, RECORD_FAULT_HELPERS));
}

void LumoAllocator::ExpectNoMore() { arena_.EndPreparation(); }
