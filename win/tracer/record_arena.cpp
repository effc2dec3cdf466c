/*
 * Cuts records from the newest block only; the unused tail of an older block is never revisited.
 */
#include "win/tracer/record_arena.h"

#include <algorithm>
#include <new>

void* RecordArena::Allocate(std::size_t size) {
    // Keeps used_ a multiple of ALIGN, so the next record starts aligned: with ALIGN 16, 20 bytes
    // take 32.
    size = (size + ALIGN - 1) / ALIGN * ALIGN;
    if (size > capacity_ - used_) {
        // A new block (make_unique value-initialises: zero-filled), larger for a larger record.
        const std::size_t bytes = std::max(size, BLOCK_BYTES);
        try {
            blocks_.push_back(std::make_unique<std::byte[]>(bytes));
        } catch (const std::bad_alloc&) {
            // The counters still describe the last block, so a smaller record may yet fit.
            return nullptr;
        }
        capacity_ = bytes;
        used_ = 0;
    }
    void* record = blocks_.back().get() + used_;
    used_ += size;
    return record;
}
