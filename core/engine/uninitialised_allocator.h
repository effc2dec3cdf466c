#pragma once

// An allocator whose containers leave new elements of plain data uninitialised where they are
// made without a value (a vector's resize): for storage whose every element the caller writes
// next, on whichever thread fills it, so that no serial pass zeroes it first.

#include <memory>
#include <new>
#include <type_traits>
#include <utility>

template <class T>
class UninitialisedAllocator : public std::allocator<T> {
  public:
    using value_type = T;
    template <class U>
    struct rebind {
        using other = UninitialisedAllocator<U>;
    };

    UninitialisedAllocator() noexcept = default;
    template <class U>
    UninitialisedAllocator(const UninitialisedAllocator<U>&) noexcept {}

    // Made without a value: default-initialised, which for plain data writes nothing.
    template <class U>
    void construct(U* p) noexcept(std::is_nothrow_default_constructible_v<U>) {
        ::new (static_cast<void*>(p)) U;
    }
    template <class U, class... Args>
    void construct(U* p, Args&&... args) {
        ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }
};

template <class T, class U>
bool operator==(const UninitialisedAllocator<T>&, const UninitialisedAllocator<U>&) noexcept {
    return true;
}
