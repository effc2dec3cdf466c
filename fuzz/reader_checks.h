#pragma once

// What fuzzing checks of one input to a file reader, the same in the libFuzzer harnesses
// (scripts/fuzz) and in the replay of kept inputs in the ordinary suite:
//
// - the reader either delivers a structure or nothing with a reason that names the file, and
//   a failed read leaves no record behind;
// - what was read is written back in both forms, binary and text (YAML and JSON): the writers
//   accept it, a binary file read takes as many bytes as the writer writes, and reading what
//   was written gives the same records (binary files reverse object lists);
// - a text that one of the fast text parsers takes gives the same tree as the YAML parser's;
// - what was read is traced on a small grid of rays;
// - every record is released at the end.
//
// Memory faults and undefined behaviour are the sanitizers' to find; the faults listed here
// are the ones only the round trip shows.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/record_compare.h"

struct CheckResult {
    bool read = false;  // the reader delivered a structure
    Faults faults;      // empty when the input passed every check
};

CheckResult CheckSceneFile(const std::uint8_t* data, std::size_t size);
CheckResult CheckObjectFile(const std::uint8_t* data, std::size_t size);
CheckResult CheckTextureFile(const std::uint8_t* data, std::size_t size);
CheckResult CheckColourFile(const std::uint8_t* data, std::size_t size);
// A text of any of the four kinds (YAML or JSON), as lumo and the workbench read it.
CheckResult CheckTextFile(const std::uint8_t* data, std::size_t size);

// One fuzzed reader. The name is its harness's (fuzz_<name>), its corpus folder's and its
// folder of kept inputs (fuzz/regressions/<name>/).
struct FuzzedReader {
    const char* name;
    CheckResult (*check)(const std::uint8_t* data, std::size_t size);
};

// Every reader that is fuzzed. A new reader is one entry here (with its check), one name in
// the list of fuzz/CMakeLists.txt and its seeds in fuzz/seeds.cpp.
const std::vector<FuzzedReader>& FuzzedReaders();

// The reader of that name, or null.
const FuzzedReader* FindFuzzedReader(const std::string& name);
