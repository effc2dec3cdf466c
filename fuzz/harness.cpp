// The libFuzzer harness of one reader: fuzz_<name> is this file built with
// LUMO_FUZZ_READER="<name>" (fuzz/CMakeLists.txt). Every fault the checks of
// fuzz/reader_checks.h find is printed and ends the run, so libFuzzer keeps the input.

#include <cstdio>
#include <cstdlib>

#include "fuzz/reader_checks.h"

namespace {

const FuzzedReader& Reader() {
    static const FuzzedReader* reader = FindFuzzedReader(LUMO_FUZZ_READER);
    if (reader == nullptr) {
        std::fprintf(stderr, "no fuzzed reader is called '%s'\n", LUMO_FUZZ_READER);
        std::abort();
    }
    return *reader;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const CheckResult result = Reader().check(data, size);
    if (!result.faults.empty()) {
        for (const std::string& fault : result.faults) {
            std::fprintf(stderr, "%s reader: %s\n", Reader().name, fault.c_str());
        }
        std::abort();
    }
    return 0;
}
