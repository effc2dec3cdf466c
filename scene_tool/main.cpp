/*
 * Runs the tool on the process's standard streams and turns std::bad_alloc into a message and exit
 * status.
 */
#include <cstdio>
#include <new>

#include "core/scene/memory_exhaustion.h"
#include "scene_tool/scene_tool.h"

int main(int argc, char** argv) {
    try {
        // The omitted last argument defaults to stdin, which "-" reads.
        return RunSceneTool(argc, argv, stdout, stderr);
    } catch (const std::bad_alloc&) {
        std::fputs(OutOfMemoryMessage(FailedAllocationSize()).text, stderr);
        return OUT_OF_MEMORY_STATUS;
    }
}
