/*
 * Fills the record allocator's free places on construction and releases those records on
 * destruction.
 */
#include "testing/workbench/record_room.h"

#include "win/record_alloc.h"

RecordRoomTaken::RecordRoomTaken(std::initializer_list<std::size_t> sizes) {
    // Asking HasRoomFor before each Allocate ends the loop once no place is left.
    for (std::size_t size : sizes) {
        while (RecordAlloc().HasRoomFor(size)) taken_.push_back(RecordAlloc().Allocate(size));
    }
}

RecordRoomTaken::~RecordRoomTaken() {
    for (void* record : taken_) RecordAlloc().Release(static_cast<RECORD*>(record));
}
