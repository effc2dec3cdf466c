#pragma once

// The workbench's record allocator: every scene record of lumowin comes from it.
//
// The layer's global memory holds at most 16,383 blocks, so a block per record would end a
// scene at about 5,400 objects. Records are therefore sub-allocated: each global block (fixed,
// shareable, zero-filled, locked for its whole life) holds up to 64 KiB of records of one
// size. A record's hmem word names the block that holds it, as for a record alone in its
// block; releasing the record gives its place back to that block, and a block whose last
// record was released is unlocked and freed through its handle.
//
// When a record finds no place in the blocks it has and no new block can be had (the allocator
// asks for smaller blocks, down to one record, before it gives up), it shows "Could not
// allocate %d bytes !" with the record's size (caption "ERROR", exclamation icon,
// system-modal) and returns null. Records start zero-filled.

#include <cstddef>
#include <cstdint>
#include <map>
#include <unordered_map>
#include <vector>

#include "core/scene/record_list.h"
#include "platform/win16/win16.h"

class WorkbenchAllocator final : public RecordAllocator {
  public:
    // The most bytes of records one block holds.
    static constexpr std::size_t BLOCK_BYTES = 65536;

    void* Allocate(std::size_t size) override;
    // A record that no block of this allocator holds (or one already released) is left alone.
    void Release(RECORD* record) override;

    // The global blocks held, and the records in them.
    std::size_t Blocks() const { return blocks_.size(); }
    std::size_t Records() const { return records_; }
    // Whether a record of this size finds a place in the blocks held, without a new block.
    bool HasRoomFor(std::size_t size) const;

  private:
    struct Block {
        unsigned char* base = nullptr;
        std::size_t slotSize = 0;
        std::uint32_t slots = 0;
        std::uint32_t live = 0;
        std::uint32_t unused = 0;          // slots from here on were never handed out
        std::vector<std::uint32_t> freed;  // released slots, reused first
        std::vector<bool> inUse;           // per slot
        bool hasRoom = true;               // listed in its pool's withRoom
    };
    // The blocks of one record size that have a free slot; the last one serves first.
    struct Pool {
        std::vector<HGLOBAL> withRoom;
    };

    HGLOBAL NewBlock(std::size_t slotSize);
    void FreeBlock(HGLOBAL handle, Block& block);

    std::map<std::size_t, Pool> pools_;  // by slot size
    std::unordered_map<HGLOBAL, Block> blocks_;
    std::size_t records_ = 0;
};

// The allocator all workbench code uses (its records must be released through it, since only
// it knows what hmem means). Every part of the workbench frees what another one made, so it is
// one for the whole program.
WorkbenchAllocator& RecordAlloc();
