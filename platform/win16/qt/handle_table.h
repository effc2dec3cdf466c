#pragma once

// A table of objects addressed by 16-bit handles: the low bits index a slot, the high bits
// count how often the slot was reused. Freed slots are reused in the order they were freed,
// so a stale handle meets its own slot again only after every other free slot was taken and
// the generation count went round.

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

namespace win16 {

template <typename T, int INDEX_BITS>
class HandleTable {
  public:
    static constexpr std::uint16_t INDEX_MASK = (1u << INDEX_BITS) - 1;
    static constexpr int GENERATIONS = 1 << (16 - INDEX_BITS);

    // Stores the object and returns its handle, or 0 when the table is full.
    std::uint16_t Add(std::shared_ptr<T> object) {
        std::uint16_t index;
        if (!free_.empty()) {
            index = free_.front();
            free_.pop_front();
        } else if (slots_.size() < INDEX_MASK) {
            slots_.push_back(Slot{});
            index = static_cast<std::uint16_t>(slots_.size());  // Index 0 is never used.
        } else {
            return 0;
        }
        Slot& slot = slots_[index - 1];
        slot.object = std::move(object);
        return Handle(index, slot.generation);
    }

    // The object of a live handle, or null.
    T* Get(std::uint16_t handle) const {
        const Slot* slot = Find(handle);
        return slot ? slot->object.get() : nullptr;
    }
    std::shared_ptr<T> Share(std::uint16_t handle) const {
        const Slot* slot = Find(handle);
        return slot ? slot->object : nullptr;
    }

    // Frees the handle; the object lives on while others share it.
    std::shared_ptr<T> Remove(std::uint16_t handle) {
        Slot* slot = const_cast<Slot*>(Find(handle));
        if (!slot) return nullptr;
        std::shared_ptr<T> object = std::move(slot->object);
        slot->object.reset();
        slot->generation = static_cast<std::uint16_t>((slot->generation + 1) % GENERATIONS);
        free_.push_back(handle & INDEX_MASK);
        return object;
    }

    // Live handles in slot order.
    std::vector<std::uint16_t> Handles() const {
        std::vector<std::uint16_t> out;
        for (std::size_t i = 0; i < slots_.size(); ++i)
            if (slots_[i].object)
                out.push_back(Handle(static_cast<std::uint16_t>(i + 1), slots_[i].generation));
        return out;
    }

  private:
    struct Slot {
        std::shared_ptr<T> object;
        std::uint16_t generation = 0;
    };
    static std::uint16_t Handle(std::uint16_t index, std::uint16_t generation) {
        return static_cast<std::uint16_t>(index | (generation << INDEX_BITS));
    }
    const Slot* Find(std::uint16_t handle) const {
        std::uint16_t index = handle & INDEX_MASK;
        if (index == 0 || index > slots_.size()) return nullptr;
        const Slot& slot = slots_[index - 1];
        if (!slot.object || slot.generation != (handle >> INDEX_BITS)) return nullptr;
        return &slot;
    }

    std::vector<Slot> slots_;
    std::deque<std::uint16_t> free_;
};

}  // namespace win16
