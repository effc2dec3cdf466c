#pragma once

// A record allocator for a scene copy that is released as a whole: records are cut from large
// zero-filled blocks one after the other, Release does nothing, and the blocks go with the
// arena. Copying a scene of many objects into it costs a fraction of one allocation per
// record, and dropping the copy costs one free per block.

#include <cstddef>
#include <memory>
#include <vector>

#include "core/scene/record_list.h"

class RecordArena final : public RecordAllocator {
  public:
    void* Allocate(std::size_t size) override;
    void Release(RECORD*) override {}

  private:
    // Below the C library's threshold for mapping memory of its own: blocks freed by one copy
    // are reused by the next rather than mapped and faulted in again.
    static constexpr std::size_t BLOCK_BYTES = std::size_t{64} << 10;
    static constexpr std::size_t ALIGN = alignof(std::max_align_t);
    std::vector<std::unique_ptr<std::byte[]>> blocks_;
    std::size_t capacity_ = 0;  // of the last block
    std::size_t used_ = 0;
};
