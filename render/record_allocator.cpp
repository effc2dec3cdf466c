#include "render/record_allocator.h"

#include <cstdlib>

#include "core/scene/memory_exhaustion.h"

namespace {

void* ZeroFilled(std::size_t size) { return std::calloc(1, size); }

}  // namespace

LumoAllocator::LumoAllocator(Console& console, Heap heap)
    : console_(console), heap_(heap != nullptr ? heap : ZeroFilled) {
    for (int step = 0; step < 4; ++step) {
        spinnerTexts_[step] = CodePageCharText(SPINNER[step], console.charset()) + "\r";
    }
}

void* LumoAllocator::Allocate(std::size_t size) {
    void* record = heap_(size);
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

void LumoAllocator::Release(RECORD* record) { std::free(record); }
