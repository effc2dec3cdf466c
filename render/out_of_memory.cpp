#include "render/out_of_memory.h"

#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "core/scene/memory_exhaustion.h"
#include "platform/dos/terminal.h"

void EndForWantOfMemory() {
    const OutOfMemoryText message = OutOfMemoryMessage(FailedAllocationSize());
    // Straight to the descriptor: whatever the console holds goes first, and nothing is
    // allocated on the way.
    std::fflush(stdout);
    if (write(STDOUT_FILENO, message.text, std::strlen(message.text)) < 0) {
        // Nothing more can be said.
    }
    RestoreTerminal();
    // The other threads are still tracing: the end cannot wait for them, nor run the exit
    // handlers under them.
    _exit(OUT_OF_MEMORY_STATUS);
}
