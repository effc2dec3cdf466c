// Memory running out, wherever it runs out: lumo, lumo-scene and lumo-mpi under limits of their
// address space (RLIMIT_AS) at the points where each allocates much: reading a scene's records,
// its text tree, the spatial index, the tracing threads' copies of the scene and a PNG's rows.
// Every run ends with status 0, or with 255 and a sentence saying memory ran out; never by a
// signal.

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "testing/file_bytes.h"
#include "testing/file_limit.h"
#include "testing/paths.h"
#include "testing/run_program.h"
#include "testing/temp_dir.h"
#include "testing/address_sanitizer.h"

namespace lumo_test {
namespace {

constexpr long MIB = 1 << 20;

const std::string LUMO = BinaryPath("dos/lumo");
const std::string LUMO_SCENE = BinaryPath("scene_tool/lumo-scene");
const std::string LUMO_MPI = BinaryPath("mpi/lumo-mpi");

Finished RunLimited(const std::vector<std::string>& argv, long bytes) {
    RunOptions options;
    options.addressSpace = bytes;
    // lumo-mpi's MPI keeps its job data in memory of its own rather than in shared segments,
    // whose mappings would otherwise take a varying part of the limit before lumo-mpi runs.
    // One malloc arena: a thread's first allocation would otherwise reserve 64 MiB of address
    // space for an arena of its own whenever that much is left, so that whether a thread MPI
    // starts a moment later finds room for its stack hangs on the threads' timing (MPI's own
    // start failed, under load, 12 and 20 MiB above the start). Every allocation the
    // programs make still comes out of the limit.
    options.environment = {"PMIX_MCA_gds=hash", "MALLOC_ARENA_MAX=1"};
    if (IsSuperuser()) {
        // lumo-mpi's MPI wants to be told that the superuser runs it.
        options.environment.push_back("OMPI_ALLOW_RUN_AS_ROOT=1");
        options.environment.push_back("OMPI_ALLOW_RUN_AS_ROOT_CONFIRM=1");
    }
    return RunProgram(argv, options);
}

// The smallest address space, to a mebibyte, in which the program starts and prints its usage:
// the limits of the table lie above it, whatever this build and its libraries take to start.
long StartingSpace(const std::string& program) {
    long low = MIB;           // too small
    long high = 16384 * MIB;  // enough
    while (high - low > MIB) {
        const long middle = low + (high - low) / 2;
        (RunLimited({program}, middle).status == 0 ? high : low) = middle;
    }
    return high;
}

// A scene of n spheres in the text form, one a line.
std::string SpheresText(int n) {
    std::string text = "lights: [{type: light, position: [0, 50, -100]}]\nobjects:\n";
    for (int i = 0; i < n; ++i) {
        text += "  - {type: sphere, position: [" + std::to_string(i % 100) + ", " +
                std::to_string(i / 100 % 100) + ", " + std::to_string(i / 10000) +
                "], size: [0.4, 0.4, 0.4]}\n";
    }
    return text;
}

bool SaysMemoryRanOut(const std::string& text) {
    static const std::regex said(
        "Fehler: Konnte [0-9]+ bytes nicht allokieren !|[Nn]ot enough memory");
    return std::regex_search(text, said);
}

TEST(MemoryLimitTest, EveryProgramEndsWithItsMessageWhereverMemoryRunsOut) {
#ifdef LUMO_ADDRESS_SANITIZER
    GTEST_SKIP() << "the address sanitizer reserves terabytes of address space at the start, so "
                    "no address-space limit lets a program of this build run";
#endif
    TempDir dir;
    const std::string text = dir.Path("spheres.yaml");
    const std::string spheresText = SpheresText(100000);
    ASSERT_TRUE(WriteBytes(text, Bytes(spheresText.begin(), spheresText.end())));
    const std::string binary = dir.Path("spheres.sc");
    ASSERT_EQ(RunProgram({LUMO_SCENE, "binary", text, binary}).status, 0);
    const std::string picture = dir.Path("p.png");

    struct Case {
        const char* point;
        std::vector<std::string> argv;
    };
    const Case cases[] = {
        {"lumo: the records read", {LUMO, binary, "-x1", "-y1", "-j1"}},
        {"lumo: the text tree", {LUMO, text, "-x1", "-y1", "-j1"}},
        {"lumo: the index, on one thread", {LUMO, binary, "-x8", "-y8", "-j1"}},
        {"lumo: the index and the copies of 32 threads", {LUMO, binary, "-x8", "-y32", "-j32"}},
        {"lumo: the rows of a PNG", {LUMO, binary, "-x20000", "-y20000", "-o" + picture}},
        {"lumo-scene: the text tree", {LUMO_SCENE, "binary", text, dir.Path("copy.sc")}},
        {"lumo-scene: the text written", {LUMO_SCENE, "text", binary}},
        {"lumo-mpi: the scene's bytes and records", {LUMO_MPI, binary, "-x8", "-y8", "-j1"}},
        {"lumo-mpi: the index and 32 threads", {LUMO_MPI, binary, "-x8", "-y32", "-j32"}},
        {"lumo-mpi: the rows of a PNG", {LUMO_MPI, binary, "-x20000", "-y20000", "-o" + picture}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.point);
        const long start = StartingSpace(c.argv[0]);
        int ranOut = 0;
        for (const long more : {4 * MIB, 16 * MIB, 48 * MIB, 128 * MIB, 320 * MIB, 800 * MIB}) {
            const Finished run = RunLimited(c.argv, start + more);
            SCOPED_TRACE(std::to_string(more / MIB) + " MiB above the start");
            EXPECT_EQ(run.signal, 0)
                << run.out.substr(run.out.size() - std::min<std::size_t>(run.out.size(), 300))
                << run.err;
            if (run.status != 0) {
                EXPECT_EQ(run.status, 255);
                EXPECT_TRUE(SaysMemoryRanOut(run.out + run.err))
                    << run.out.substr(run.out.size() - std::min<std::size_t>(run.out.size(), 300))
                    << run.err;
                ++ranOut;
            }
        }
        EXPECT_GT(ranOut, 0) << "memory ran out at one limit at least";
    }
}

}  // namespace
}  // namespace lumo_test
