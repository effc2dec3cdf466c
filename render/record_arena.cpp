#include "render/record_arena.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdint>
#include <new>
#include <system_error>

namespace {

constexpr std::size_t ALIGNMENT = alignof(std::max_align_t);

std::size_t RoundUp(std::size_t size, std::size_t unit) { return (size + unit - 1) / unit * unit; }

}  // namespace

RecordArena::~RecordArena() {
    EndHelpers();
    for (const Block& block : blocks_) {
        munmap(block.start, block.size);
    }
}

void* RecordArena::Allocate(std::size_t size) {
    size = RoundUp(std::max<std::size_t>(size, 1), ALIGNMENT);
    if (static_cast<std::size_t>(end_ - next_) < size && !AddBlock(size)) {
        return nullptr;
    }
    void* piece = next_;
    next_ += size;
    if (reinterpret_cast<std::uintptr_t>(next_) >= tellAt_) {
        const std::uintptr_t start = reinterpret_cast<std::uintptr_t>(blocks_.front().start);
        const std::size_t entered =
            (reinterpret_cast<std::uintptr_t>(next_) - start) / RECORD_BLOCK_LEAST + 1;
        tellAt_ = start + entered * RECORD_BLOCK_LEAST;
        TellCut(entered);
    }
    return piece;
}

void RecordArena::Prepare(std::size_t bytes, int helpers) {
    if (!blocks_.empty() || bytes == 0) {
        return;
    }
    const std::size_t size = RoundUp(bytes, RECORD_BLOCK_LEAST);
    char* const start = MapBlock(size);
    if (start == nullptr) {
        return;
    }
    try {
        blocks_.reserve(16);
        helpers_.reserve(static_cast<std::size_t>(std::max(helpers, 0)));
    } catch (const std::bad_alloc&) {
        munmap(start, size);
        return;
    }
    UseBlock(start, size);
    const std::size_t pages = size / RECORD_BLOCK_LEAST;
    for (int h = 0; h < helpers; ++h) {
        try {
            helpers_.emplace_back([this, start, pages] { FaultIn(start, pages); });
        } catch (const std::system_error&) {
            break;  // the pages not faulted in ahead fault as the pieces reach them
        }
    }
    if (!helpers_.empty()) {
        tellAt_ = reinterpret_cast<std::uintptr_t>(start);
    }
}

void RecordArena::EndPreparation() {
    if (helpers_.empty()) {
        return;
    }
    EndHelpers();
    tellAt_ = UINTPTR_MAX;
    // The prepared block's pages beyond those cut are given back, faulted in or not, unless
    // the cutting has left the block already.
    Block& prepared = blocks_.front();
    if (blocks_.size() == 1) {
        const std::uintptr_t start = reinterpret_cast<std::uintptr_t>(prepared.start);
        const std::size_t kept =
            RoundUp(reinterpret_cast<std::uintptr_t>(next_) - start, RECORD_BLOCK_LEAST);
        if (kept < prepared.size) {
            munmap(prepared.start + kept, prepared.size - kept);
            mapped_ -= prepared.size - kept;
            prepared.size = kept;
            end_ = prepared.start + kept;
        }
    }
}

void RecordArena::EndHelpers() {
    {
        const std::lock_guard lock(mutex_);
        ending_ = true;
    }
    cutMoved_.notify_all();
    for (std::thread& helper : helpers_) {
        helper.join();
    }
    helpers_.clear();
}

void RecordArena::FaultIn(char* start, std::size_t pages) {
    constexpr std::size_t AHEAD = RECORD_FAULT_AHEAD / RECORD_BLOCK_LEAST;
    for (;;) {
        std::size_t page = 0;
        {
            std::unique_lock lock(mutex_);
            if (nextPage_ >= pages) return;
            page = nextPage_++;
            cutMoved_.wait(lock, [&] { return ending_ || page < cutPages_ + AHEAD; });
            if (ending_) return;
        }
        // Faulting in for writing keeps the bytes, those of pieces already cut included.
        if (madvise(start + page * RECORD_BLOCK_LEAST, RECORD_BLOCK_LEAST, MADV_POPULATE_WRITE) !=
            0) {
            return;  // a system that cannot do it: the pieces fault as they come
        }
    }
}

void RecordArena::TellCut(std::size_t pages) {
    {
        const std::lock_guard lock(mutex_);
        cutPages_ = pages;
    }
    cutMoved_.notify_all();
}

bool RecordArena::AddBlock(std::size_t least) {
    if (blocks_.size() == blocks_.capacity()) {
        try {
            blocks_.reserve(std::max<std::size_t>(16, 2 * blocks_.size()));
        } catch (const std::bad_alloc&) {
            return false;
        }
    }
    const std::size_t smallest = RoundUp(std::max(least, RECORD_BLOCK_LEAST), RECORD_BLOCK_LEAST);
    const std::size_t grown =
        RoundUp(std::max(smallest, std::min(mapped_, RECORD_BLOCK_MOST)), RECORD_BLOCK_LEAST);
    // When memory is short, the block just large enough may still be had.
    char* start = MapBlock(grown);
    std::size_t size = grown;
    if (start == nullptr && grown > smallest) {
        start = MapBlock(smallest);
        size = smallest;
    }
    if (start == nullptr) {
        return false;
    }
    if (tellAt_ != UINTPTR_MAX) {
        tellAt_ = UINTPTR_MAX;  // the prepared block is left behind: its helpers may end
        TellCut(SIZE_MAX / 2);
    }
    UseBlock(start, size);
    return true;
}

void RecordArena::UseBlock(char* start, std::size_t size) {
    blocks_.push_back(Block{start, size});  // room was reserved
    next_ = start;
    end_ = start + size;
    mapped_ += size;
}

char* RecordArena::MapBlock(std::size_t size) {
    // Mapped a huge page larger and trimmed to whole huge pages, so that the system can back
    // all of it with them.
    const std::size_t mapping = size + RECORD_BLOCK_LEAST;
    void* mapped =
        mmap(nullptr, mapping, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED) {
        return nullptr;
    }
    char* const base = static_cast<char*>(mapped);
    const std::uintptr_t address = reinterpret_cast<std::uintptr_t>(base);
    char* const start = base + (RoundUp(address, RECORD_BLOCK_LEAST) - address);
    if (start > base) {
        munmap(base, static_cast<std::size_t>(start - base));
    }
    char* const mappingEnd = base + mapping;
    if (mappingEnd > start + size) {
        munmap(start + size, static_cast<std::size_t>(mappingEnd - (start + size)));
    }
    // Only advice: without huge pages the block works the same, page by page. A small scene
    // faults in the few small pages it uses rather than a whole huge one.
    if (size >= RECORD_HUGE_LEAST) {
        madvise(start, size, MADV_HUGEPAGE);
    }
    return start;
}
