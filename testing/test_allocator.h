#pragma once

// A record allocator for tests: the C heap, counting what is live, failing on demand and
// marking what it gives out.

#include <cstddef>
#include <cstdint>

#include "core/scene/record_list.h"

namespace lumo_test {

// Serves the first `budget` allocations (negative: every one) and fails every later one; every
// record it gives has the hmem word `mark`, so a test can tell its records from others.
class TestAllocator final : public RecordAllocator {
  public:
    explicit TestAllocator(long budget = -1, std::uint16_t mark = 0)
        : budget_(budget), mark_(mark) {}
    void* Allocate(std::size_t size) override {
        if (budget_ == 0) return nullptr;
        if (budget_ > 0) --budget_;
        auto* record = static_cast<RECORD*>(heap_.Allocate(size));
        if (record != nullptr) record->hmem = mark_;
        return record;
    }
    void Release(RECORD* record) override { heap_.Release(record); }
    int live() const { return heap_.live(); }

  private:
    HeapAllocator heap_;
    long budget_;
    std::uint16_t mark_;
};

}  // namespace lumo_test
