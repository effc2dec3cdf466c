/*
 * Tests that a request operator new cannot meet leaves its size behind for the message, and that
 * blocks from each form in the table are aligned as promised and can be given back. Both tests
 * walk one table that pairs each throwing form with its own delete; the aligned nothrow form is
 * tried separately.
 */
#include "core/scene/memory_exhaustion.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <new>
#include <string>
#include "testing/address_sanitizer.h"

namespace {

// More than any address space holds, so every form of new fails at once.
constexpr std::size_t IMPOSSIBLE = std::size_t{1} << 62;

struct Form {
    const char* name;
    std::function<void*(std::size_t)> allocate;
    std::function<void(void*)> release;
};

// The functions are called directly, as a compiler may leave out the allocation of a new
// expression but not such a call.
const Form FORMS[] = {
    {"new", [](std::size_t n) { return ::operator new(n); },
     [](void* p) { ::operator delete(p); }},
    {"new[]", [](std::size_t n) { return ::operator new[](n); },
     [](void* p) { ::operator delete[](p); }},
    {"aligned new", [](std::size_t n) { return ::operator new(n, std::align_val_t{64}); },
     [](void* p) { ::operator delete(p, std::align_val_t{64}); }},
    {"aligned new[]", [](std::size_t n) { return ::operator new[](n, std::align_val_t{4096}); },
     [](void* p) { ::operator delete[](p, std::align_val_t{4096}); }},
};

TEST(MemoryExhaustionTest, EveryFormOfNewNotesTheSizeItCouldNotHave) {
#ifdef LUMO_ADDRESS_SANITIZER
    GTEST_SKIP() << "the address sanitizer ends the process on a request it cannot meet";
#else
    std::size_t size = IMPOSSIBLE;
    for (const Form& form : FORMS) {
        SCOPED_TRACE(form.name);
        size += 4096;  // a size of its own for each form, so a stale note cannot pass
        EXPECT_THROW(form.allocate(size), std::bad_alloc);
        EXPECT_EQ(FailedAllocationSize(), size);
    }
    // The nothrow form catches the exception inside, so the size is noted although the caller only
    // sees null. The loop's sizes began 4096 above IMPOSSIBLE, so this note cannot be left over
    // from it.
    EXPECT_EQ(::operator new(IMPOSSIBLE, std::align_val_t{64}, std::nothrow), nullptr);
    EXPECT_EQ(FailedAllocationSize(), IMPOSSIBLE);
    EXPECT_STREQ(OutOfMemoryMessage(IMPOSSIBLE).text,
                 ("   \nFehler: Konnte " + std::to_string(IMPOSSIBLE) + " bytes nicht allokieren !\n")
                     .c_str());
#endif
}

TEST(MemoryExhaustionTest, AlignedFormsGiveAlignedMemoryTheirDeleteTakesBack) {
    for (const Form& form : FORMS) {
        SCOPED_TRACE(form.name);
        // A request for 0 bytes is raised to 1, so it has to give a block as well.
        for (std::size_t size : {std::size_t{0}, std::size_t{1}, std::size_t{100000}}) {
            void* p = form.allocate(size);
            ASSERT_NE(p, nullptr);
            // A std::string, since == on two char pointers would compare addresses and not
            // letters.
            const std::string name = form.name;
            const std::uintptr_t alignment = name == "aligned new"     ? 64
                                             : name == "aligned new[]" ? 4096
                                                                       : alignof(std::max_align_t);
            EXPECT_EQ(reinterpret_cast<std::uintptr_t>(p) % alignment, 0u);
            form.release(p);
        }
    }
}

}  // namespace
