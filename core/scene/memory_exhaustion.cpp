#include "core/scene/memory_exhaustion.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>

namespace {

// Process-wide, as the exception may be caught on another thread than the one that threw it
// (one that waited for the thread); when several fail at once, any of their sizes is told.
std::atomic<std::size_t> failedSize{0};

void* AllocateOrThrow(std::size_t size) {
    if (size == 0) size = 1;
    for (;;) {
        if (void* p = std::malloc(size)) return p;
        // The standard's loop: a new handler may find memory to give back, else the request
        // fails.
        std::new_handler handler = std::get_new_handler();
        if (handler == nullptr) {
            failedSize.store(size, std::memory_order_relaxed);
            throw std::bad_alloc();
        }
        handler();
    }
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
// and delete that does not take an alignment, so that each pair of them meets.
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
