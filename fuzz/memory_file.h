#pragma once

// What a writer puts into a stream, caught in memory: the fuzzing checks and the seeds write
// every file this way, without touching the disk.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

// Runs write(FILE*) on a stream in memory and returns what it returned; *bytes receives every
// byte it wrote, also when it failed.
template <class Write>
bool WriteInMemory(Write write, std::vector<std::uint8_t>* bytes) {
    char* buffer = nullptr;
    std::size_t size = 0;
    std::FILE* file = open_memstream(&buffer, &size);
    if (file == nullptr) std::abort();
    const bool ok = write(file);
    std::fclose(file);
    bytes->assign(buffer, buffer + size);
    std::free(buffer);
    return ok;
}
