#pragma once

// Files as bytes: reading and writing whole files, the bytes a function writes to a stream,
// a stream that reads given bytes, and a file that exists but cannot be opened.

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace lumo_test {

using Bytes = std::vector<std::uint8_t>;

// Every byte of the file; none when it cannot be read.
Bytes ReadBytes(const std::string& path);
// Makes the file hold exactly these bytes; false when it cannot be written.
bool WriteBytes(const std::string& path, const Bytes& bytes);

// Everything written to the stream so far, from its start; the stream is left at its end, so
// what is written next follows it.
Bytes WrittenBytes(std::FILE* file);
std::string WrittenText(std::FILE* file);

// What write(FILE*) puts into a temporary stream, when it returns true; no bytes otherwise.
template <class Write>
Bytes Written(Write write) {
    std::FILE* file = std::tmpfile();
    const bool ok = write(file);
    Bytes bytes = ok ? WrittenBytes(file) : Bytes{};
    std::fclose(file);
    return bytes;
}

// A temporary stream holding the bytes, at its start; the caller closes it.
std::FILE* OpenBytes(const Bytes& bytes);

// Makes path a socket: a file that exists but that fopen refuses. False when it cannot.
bool MakeSocketFile(const std::string& path);

}  // namespace lumo_test
