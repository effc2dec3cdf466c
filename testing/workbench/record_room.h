#pragma once

// Memory that has run out for records of some sizes, for the workbench's failure paths.
//
// The record allocator places records in the free places of the global blocks it holds and
// asks the layer for a block only when none is left, so a limit on GlobalAlloc alone refuses
// a record only once its size has no place left. RecordRoomTaken takes every free place for
// the given sizes; with harness::LimitGlobalAllocs the next such record then fails as when
// memory has run out. The places are given back when it goes.
//
//     RecordRoomTaken full({sizeof(COL)});
//     harness::LimitGlobalAllocs(0);
//     InsertStop(&table, 0.5);  // "Could not allocate ... bytes !", "No memory for new color !"

#include <cstddef>
#include <initializer_list>
#include <vector>

class RecordRoomTaken {
  public:
    explicit RecordRoomTaken(std::initializer_list<std::size_t> sizes);
    ~RecordRoomTaken();
    RecordRoomTaken(const RecordRoomTaken&) = delete;
    RecordRoomTaken& operator=(const RecordRoomTaken&) = delete;

  private:
    std::vector<void*> taken_;
};
