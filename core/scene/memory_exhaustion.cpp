#include "core/scene/memory_exhaustion.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>

namespace {

// Process-wide, as the exception may be caught on another thread than the one that threw it
// (one that waited for the thread); when several fail at once, any of their sizes is told.
std::atomic<std::size_t> failedSize{0};

// The standard's loop around one way of asking the C heap: a new handler may find memory to
// give back, else the request fails, with its size noted.
template <typename Ask>
void* AskOrThrow(std::size_t size, Ask ask) {
    if (size == 0) size = 1;
    for (;;) {
        if (void* p = ask(size)) return p;
        std::new_handler handler = std::get_new_handler();
        if (handler == nullptr) {
            failedSize.store(size, std::memory_order_relaxed);
            throw std::bad_alloc();
        }
        handler();
    }
}

void* AllocateOrThrow(std::size_t size) {
    return AskOrThrow(size, [](std::size_t bytes) { return std::malloc(bytes); });
}

// Memory aligned beyond what malloc promises (the index's cache-line nodes), from the same
// heap, so free gives it back as it does every other block.
void* AllocateAlignedOrThrow(std::size_t size, std::align_val_t alignment) {
    const std::size_t least = static_cast<std::size_t>(alignment) < sizeof(void*)
                                  ? sizeof(void*)
                                  : static_cast<std::size_t>(alignment);
    return AskOrThrow(size, [least](std::size_t bytes) -> void* {
        void* p = nullptr;
        return posix_memalign(&p, least, bytes) == 0 ? p : nullptr;
    });
}

}  // namespace

OutOfMemoryText OutOfMemoryMessage(std::size_t size) {
    OutOfMemoryText message;
    std::snprintf(message.text, sizeof message.text,
                  "   \nFehler: Konnte %zu bytes nicht allokieren !\n", size);
    return message;
}

std::size_t FailedAllocationSize() { return failedSize.load(std::memory_order_relaxed); }

// The replaceable allocation functions, on the C heap as the library's are; every form of new
// and delete, those that take an alignment included, so that each pair of them meets.
void* operator new(std::size_t size) { return AllocateOrThrow(size); }
void* operator new[](std::size_t size) { return AllocateOrThrow(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return AllocateOrThrow(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return operator new(size, std::nothrow);
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

void* operator new(std::size_t size, std::align_val_t alignment) {
    return AllocateAlignedOrThrow(size, alignment);
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
    return AllocateAlignedOrThrow(size, alignment);
}
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    try {
        return AllocateAlignedOrThrow(size, alignment);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, std::align_val_t alignment,
                     const std::nothrow_t&) noexcept {
    return operator new(size, alignment, std::nothrow);
}
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(p);
}
