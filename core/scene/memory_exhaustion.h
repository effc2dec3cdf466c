#pragma once

// Memory running out, as the programs tell it: the allocation message of lumo's record
// allocator, "   \nFehler: Konnte %d bytes nicht allokieren !\n" with the size asked for, and
// exit status 255, whichever allocation failed on whichever thread.
//
// Allocations through operator new that find no memory throw std::bad_alloc, which names no
// size; the operator new of a program that links this file notes the size before it throws,
// so whoever catches the exception can tell it.

#include <cstddef>

constexpr int OUT_OF_MEMORY_STATUS = 255;

// The message for a request of size bytes that could not be met, held in place: telling it
// takes no memory.
struct OutOfMemoryText {
    char text[80];  // room for the longest size, 20 digits
};
OutOfMemoryText OutOfMemoryMessage(std::size_t size);

// The size of the last request through operator new that found no memory; 0 when none did.
std::size_t FailedAllocationSize();
