#include <cstdio>
#include <new>

#include "core/scene/memory_exhaustion.h"
#include "dos/run.h"

int main(int argc, char** argv) {
    try {
        return RunLumo(argc, argv);
    } catch (const std::bad_alloc&) {
        // The run's objects are gone (a picture that was begun ended as they went); the
        // console's exit handlers give the terminal back.
        std::fputs(OutOfMemoryMessage(FailedAllocationSize()).text, stdout);
        return OUT_OF_MEMORY_STATUS;
    }
}
