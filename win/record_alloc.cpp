/*
 * Hands out zeroed scene records from slots in larger global blocks, pooled by rounded record
 * size. Allocate takes a slot from the last block in the pool's withRoom list and calls NewBlock
 * when that list is empty. Release finds the block through hmem, checks the address, then takes
 * the slot back or frees the block. Between calls, a handle is in withRoom exactly while its
 * block's hasRoom is true.
 */
#include "win/record_alloc.h"

#include <sanitizer/asan_interface.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "win/error_box.h"

namespace {

// Slots hold whole records on an 8-byte grid (records hold doubles and pointers), never less
// than the record prefix that carries hmem.
std::size_t SlotSize(std::size_t size) {
    return (std::max(size, sizeof(RECORD)) + 7) & ~std::size_t(7);
}

void ShowAllocationFailure(std::size_t size) {
    char text[64];
    std::snprintf(text, sizeof text, "Could not allocate %d bytes !", static_cast<int>(size));
    ShowErrorBox(text);
}

}  // namespace

// With 48-byte slots the first request is for 65536 / 48 = 1365 slots, then 682, 341 and so on. A
// slot size above BLOCK_BYTES starts at one slot.
HGLOBAL WorkbenchAllocator::NewBlock(std::size_t slotSize) {
    // A smaller block may still be had when a full one is not: halve down to one record.
    for (std::uint32_t slots = std::max<std::uint32_t>(1, BLOCK_BYTES / slotSize);; slots /= 2) {
        const HGLOBAL handle = GlobalAlloc(GMEM_FIXED | GMEM_DDESHARE | GMEM_ZEROINIT,
                                           static_cast<DWORD>(slots * slotSize));
        void* base = handle ? GlobalLock(handle) : nullptr;
        if (base) {
            // The new entry starts with hasRoom true, so the caller must list the handle in
            // withRoom.
            Block& block = blocks_[handle];
            block.base = static_cast<unsigned char*>(base);
            block.slotSize = slotSize;
            block.slots = slots;
            block.inUse.assign(slots, false);
            // What no record holds is out of bounds for the address checker (a no-op in
            // other builds), so a record used after its release shows itself there.
            ASAN_POISON_MEMORY_REGION(base, slots * slotSize);
            return handle;
        }
        if (handle) GlobalFree(handle);
        if (slots == 1) return 0;
    }
}

void WorkbenchAllocator::FreeBlock(HGLOBAL handle, Block& block) {
    // A full block is not listed, and erasing the end iterator would be undefined.
    if (block.hasRoom) {
        std::vector<HGLOBAL>& withRoom = pools_[block.slotSize].withRoom;
        withRoom.erase(std::find(withRoom.begin(), withRoom.end(), handle));
    }
    ASAN_UNPOISON_MEMORY_REGION(block.base, block.slots * block.slotSize);
    // The block reference dangles from here on; the handle is a copy and stays usable.
    blocks_.erase(handle);
    GlobalUnlock(handle);
    GlobalFree(handle);
}

void* WorkbenchAllocator::Allocate(std::size_t size) {
    const std::size_t slotSize = SlotSize(size);
    std::vector<HGLOBAL>& withRoom = pools_[slotSize].withRoom;
    if (withRoom.empty()) {
        const HGLOBAL handle = NewBlock(slotSize);
        if (!handle) {
            ShowAllocationFailure(size);
            return nullptr;
        }
        withRoom.push_back(handle);
    }
    const HGLOBAL handle = withRoom.back();
    Block& block = blocks_.at(handle);
    std::uint32_t slot;
    // A listed block has live below slots, so either freed or the unused tail yields a slot.
    if (!block.freed.empty()) {
        slot = block.freed.back();
        block.freed.pop_back();
    } else {
        slot = block.unused++;
    }
    block.inUse[slot] = true;
    ++block.live;
    ++records_;
    if (block.live == block.slots) {
        block.hasRoom = false;
        // The handle came from the back, so this removes exactly the block that just filled.
        withRoom.pop_back();
    }
    unsigned char* record = block.base + std::size_t(slot) * slotSize;
    ASAN_UNPOISON_MEMORY_REGION(record, slotSize);
    std::memset(record, 0, slotSize);  // a reused slot still holds its last record
    // Set after the clearing, which would wipe it; Release depends on it.
    reinterpret_cast<RECORD*>(record)->hmem = handle;
    return record;
}

void WorkbenchAllocator::Release(RECORD* record) {
    if (!record) return;
    const HGLOBAL handle = record->hmem;
    auto it = blocks_.find(handle);
    if (it == blocks_.end()) return;
    Block& block = it->second;
    const auto* at = reinterpret_cast<const unsigned char*>(record);
    if (at < block.base) return;
    const std::size_t offset = std::size_t(at - block.base);
    const std::size_t slot = offset / block.slotSize;
    // With 48-byte slots, offset 96 is slot 2, while 104 leaves a remainder of 8 and is ignored.
    // The test against unused also keeps the inUse index in range.
    if (offset % block.slotSize != 0 || slot >= block.unused || !block.inUse[slot]) return;

    block.inUse[slot] = false;
    --block.live;
    --records_;
    if (block.live == 0) {
        FreeBlock(handle, block);
        return;
    }
    ASAN_POISON_MEMORY_REGION(record, block.slotSize);
    block.freed.push_back(static_cast<std::uint32_t>(slot));
    // Relisting only a block that was full keeps its handle from appearing twice.
    if (!block.hasRoom) {
        block.hasRoom = true;
        pools_[block.slotSize].withRoom.push_back(handle);
    }
}

// A pool outlives its blocks, so finding one is not enough: its list must also hold a block.
bool WorkbenchAllocator::HasRoomFor(std::size_t size) const {
    auto it = pools_.find(SlotSize(size));
    return it != pools_.end() && !it->second.withRoom.empty();
}

WorkbenchAllocator& RecordAlloc() {
    static WorkbenchAllocator allocator;
    return allocator;
}
