#pragma once

// Memory running out where no caller can be told: on a tracing thread. The program ends at once
// with the allocation message (core/scene/memory_exhaustion.h) and status 255, the terminal
// given back; a TGA keeps the rows already written, which -c continues.

#include <new>

// The message for the failed request of this thread, then the end. Called from the handler of
// a std::bad_alloc.
[[noreturn]] void EndForWantOfMemory();

// Runs work(); memory running out in it ends the program as above.
template <class Work>
void EndingForWantOfMemory(Work work) {
    try {
        work();
    } catch (const std::bad_alloc&) {
        EndForWantOfMemory();
    }
}
