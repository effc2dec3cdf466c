// The fuzzing checks in the ordinary suite: every seed and every input kept in
// fuzz/regressions/<reader>/ (inputs that once made a harness fail) passes them.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "fuzz/reader_checks.h"
#include "fuzz/seeds.h"
#include "testing/file_bytes.h"
#include "testing/paths.h"

namespace {

namespace fs = std::filesystem;
using lumo_test::Bytes;

std::string Joined(const Faults& faults) {
    std::string text;
    for (const std::string& fault : faults) text += fault + "\n";
    return text;
}

// Every seed is a file its reader takes whole and that passes every check.
TEST(FuzzReplay, EverySeedIsReadAndPassesTheChecks) {
    const std::vector<Seed> seeds = MakeSeeds(lumo_test::SourcePath("samples"));
    std::map<std::string, int> perReader;
    for (const Seed& seed : seeds) {
        SCOPED_TRACE(seed.reader + "/" + seed.name);
        const FuzzedReader* reader = FindFuzzedReader(seed.reader);
        ASSERT_NE(reader, nullptr);
        const CheckResult result = reader->check(seed.bytes.data(), seed.bytes.size());
        EXPECT_TRUE(result.read);
        EXPECT_TRUE(result.faults.empty()) << Joined(result.faults);
        ++perReader[seed.reader];
    }
    for (const FuzzedReader& reader : FuzzedReaders()) {
        EXPECT_GE(perReader[reader.name], 2) << reader.name << " has too few seeds";
    }
    EXPECT_EQ(perReader.size(), FuzzedReaders().size());
}

// Inputs kept after a harness failed on them; each names its reader by its folder.
TEST(FuzzReplay, KeptInputsPassTheChecks) {
    const fs::path kept = lumo_test::SourcePath("fuzz/regressions");
    int replayed = 0;
    for (const auto& folder : fs::directory_iterator(kept)) {
        if (!folder.is_directory()) continue;
        const FuzzedReader* reader = FindFuzzedReader(folder.path().filename().string());
        ASSERT_NE(reader, nullptr) << folder.path() << " names no fuzzed reader";
        for (const auto& input : fs::directory_iterator(folder.path())) {
            SCOPED_TRACE(input.path().string());
            const Bytes bytes = lumo_test::ReadBytes(input.path().string());
            const CheckResult result = reader->check(bytes.data(), bytes.size());
            EXPECT_TRUE(result.faults.empty()) << Joined(result.faults);
            ++replayed;
        }
    }
    EXPECT_GT(replayed, 0);
}

// The checks themselves find what they are for: a binary file that ends inside a record is
// refused with a reason and leaves nothing; one with bytes after its last record is taken
// without them, and the round trips still hold.
TEST(FuzzReplay, ChecksOnShortAndLongBinaryFiles) {
    const std::vector<Seed> seeds = MakeSeeds(lumo_test::SourcePath("samples"));
    for (const Seed& seed : seeds) {
        // Only the binary scene files take bytes after their last record.
        if (seed.reader == "text" || seed.reader == "continue" || seed.reader == "command_line") {
            continue;
        }
        SCOPED_TRACE(seed.reader + "/" + seed.name);
        const FuzzedReader* reader = FindFuzzedReader(seed.reader);
        ASSERT_NE(reader, nullptr);
        const Bytes shorter(seed.bytes.begin(), seed.bytes.end() - 1);
        const CheckResult cut = reader->check(shorter.data(), shorter.size());
        EXPECT_FALSE(cut.read);
        EXPECT_TRUE(cut.faults.empty()) << Joined(cut.faults);
        Bytes longer = seed.bytes;
        longer.insert(longer.end(), 7, 0xA5);
        const CheckResult padded = reader->check(longer.data(), longer.size());
        EXPECT_TRUE(padded.read);
        EXPECT_TRUE(padded.faults.empty()) << Joined(padded.faults);
    }
}

}  // namespace
