#pragma once

// The workbench's record allocator: every scene record of lumowin comes from it.
//
// Allocate takes a fixed, shareable, zero-filled global-memory block and locks it, keeps the
// block's handle in the record's hmem word and returns the locked pointer. When no block can
// be had it shows "Could not allocate %d bytes !" (caption "ERROR", exclamation icon,
// system-modal) and returns null. Release unlocks and frees the block through hmem.

#include <cstddef>

#include "core/scene/record_list.h"

class WorkbenchAllocator final : public RecordAllocator {
  public:
    void* Allocate(std::size_t size) override;
    void Release(RECORD* record) override;
};

// The allocator all workbench code uses (its records must be released through it, since only
// it knows what hmem means). It holds no state; it is shared so that every Part frees what
// another one made.
RecordAllocator& RecordAlloc();
