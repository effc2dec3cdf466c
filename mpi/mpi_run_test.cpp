// lumo-mpi under mpirun on this machine: on one, two and three ranks it writes the very bytes
// and prints the very text of lumo on one thread, for every sample, odd sizes, antialiasing and
// PNG; a scene that cannot be read is told once and every rank ends with 255; a run whose rank 0
// is stopped by SIGTERM, whose every rank is (as mpirun ends a job) or that loses a rank leaves
// a picture that lumo-mpi -c or lumo -c finishes to the same bytes.

#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "core/scene/scene_test_support.h"
#include "core/scene_text/text_form.h"
#include "mpi/mpi_test_support.h"
#include "mpi/mpi_texts.h"
#include "mpi/scene_pieces.h"
#include "mpi/scene_stream.h"
#include "render/texts.h"
#include "testing/file_bytes.h"
#include "testing/paths.h"
#include "testing/scene_files.h"
#include "testing/temp_dir.h"

namespace lumo_test {
namespace {

// The console text with the time line's figures left out: a run may take a second longer.
std::string WithoutTime(const std::string& out) {
    return std::regex_replace(out, std::regex("Time: [0-9]{2}:[0-9]{2}:[0-9]{2}"), "Time: -");
}

std::vector<std::string> With(std::vector<std::string> args, const std::vector<std::string>& more) {
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

// Traces on the ranks and on lumo -j1 and expects the same file and the same console text.
void ExpectAsLumo(int ranks, const std::vector<std::string>& options, const std::string& threads,
                  const std::string& picture = "p.tga") {
    TempDir dir;
    const std::string mpiPicture = dir.Path("mpi-" + picture);
    const std::string lumoPicture = dir.Path("lumo-" + picture);
    const Finished lumo = RunLumo(With(options, {"-j1", "-o" + lumoPicture}));
    ASSERT_EQ(lumo.status, 0) << lumo.out;
    const Finished mpi = RunLumoMpi(ranks, With(options, {threads, "-o" + mpiPicture}));
    ASSERT_EQ(mpi.status, 0) << mpi.out << mpi.err;
    const Bytes expected = ReadBytes(lumoPicture);
    ASSERT_FALSE(expected.empty());
    EXPECT_TRUE(ReadBytes(mpiPicture) == expected) << "the same bytes as lumo -j1";
    // lumo's text but for the picture's name on the size line.
    std::string out = lumo.out;
    out.replace(out.find(lumoPicture), lumoPicture.size(), mpiPicture);
    EXPECT_EQ(WithoutTime(mpi.out), WithoutTime(out));
}

TEST(LumoMpiTest, EverySampleOnOneTwoAndThreeRanksIsLumosPictureOnOneThread) {
    // Threads per rank vary too; on one rank several threads do all the tracing.
    const std::pair<int, std::string> runs[] = {{1, "-j3"}, {2, "-j1"}, {3, "-j2"}};
    for (const std::string& sample : SampleSceneFiles()) {
        for (const auto& [ranks, threads] : runs) {
            SCOPED_TRACE(testing::Message() << sample << " on " << ranks << " ranks " << threads);
            ExpectAsLumo(ranks, {sample, "-x48", "-y36"}, threads);
        }
    }
}

TEST(LumoMpiTest, OddSizesAntialiasingAspectsAndPngAreLumosPictureOnOneThread) {
    struct Case {
        int ranks;
        std::vector<std::string> options;
        std::string threads;
        std::string picture;
    };
    const Case cases[] = {
        {3, {SamplePath("demo.sc"), "-x97", "-y33"}, "-j1", "p.tga"},
        {2, {SamplePath("glass.sc"), "-x1", "-y1"}, "-j2", "p.tga"},
        {3, {SamplePath("quadric.sc"), "-x33", "-y1"}, "-j1", "p.tga"},
        {2, {SamplePath("textures.sc"), "-x1", "-y19", "-s3"}, "-j2", "p.tga"},
        {3, {SamplePath("mirrors.sc"), "-x41", "-y29", "-s2"}, "-j1", "p.png"},
        {2, {SamplePath("cavity.sc"), "-x55", "-y21", "-a1.7"}, "-j3", "p.PNG"},
        {3, {SourcePath("samples/glass.yaml"), "-x31", "-y17"}, "-j1", "p.tga"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.options));
        ExpectAsLumo(c.ranks, c.options, c.threads, c.picture);
    }
}

// Every rank's "rank R: S" line, as RunLumoMpiReportingRanks has them reported.
std::vector<std::string> RankEnds(const std::string& err) {
    std::vector<std::string> ends;
    const std::regex line("rank ([0-9]+): ([0-9]+)");
    for (auto m = std::sregex_iterator(err.begin(), err.end(), line); m != std::sregex_iterator();
         ++m) {
        ends.push_back((*m)[0]);
    }
    std::sort(ends.begin(), ends.end());
    return ends;
}

TEST(LumoMpiTest, WhatEndsARunBeforeTracingIsToldOnceAndEndsEveryRankWithItsStatus) {
    TempDir dir;
    const std::string damaged = dir.Path("damaged.sc");
    WriteBytes(damaged, Bytes(7, 1));
    const std::string faulty = dir.Path("faulty.yaml");
    WriteBytes(faulty, Bytes{'o', 'b', 'j', 'e', 'c', 't', 's', ':', ' ', '['});
    const std::string complete = dir.Path("complete.tga");
    ASSERT_EQ(RunLumo({SamplePath("demo.sc"), "-x8", "-y6", "-o" + complete}).status, 0);
    const std::string picture = dir.Path("p.tga");
    struct Case {
        std::vector<std::string> args;
        int status;
        // lumo's sentence of a file that cannot be opened, which lumo-mpi ends with the reason.
        std::string unopened = {};
    };
    const std::string missing = "Could not open '" + dir.Path("missing.sc") + "'";
    const Case cases[] = {
        {{dir.Path("missing.sc"), "-o" + picture}, 255, missing},
        {{damaged, "-o" + picture}, 255},
        {{faulty, "-o" + picture}, 255},
        {{SamplePath("demo.sc"), "-x0", "-o" + picture}, 255},
        {{SamplePath("demo.sc"), "-x8", "-y6", "-o" + complete, "-c"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        Finished lumo = RunLumo(c.args);
        ASSERT_EQ(lumo.status, c.status);
        if (!c.unopened.empty()) {
            const std::size_t at = lumo.out.find(c.unopened + ".\n");
            ASSERT_NE(at, std::string::npos) << lumo.out;
            lumo.out.replace(at, c.unopened.size() + 2,
                             c.unopened + ": No such file or directory.\n");
        }
        const Finished mpi = RunLumoMpi(3, c.args);
        EXPECT_EQ(mpi.status, c.status);
        EXPECT_EQ(mpi.out, lumo.out) << "rank 0 alone says why, once, as lumo does";
        const Finished ranks = RunLumoMpiReportingRanks(3, c.args);
        EXPECT_EQ(ranks.out, lumo.out);
        const std::string s = std::to_string(c.status);
        EXPECT_EQ(RankEnds(ranks.err),
                  (std::vector<std::string>{"rank 0: " + s, "rank 1: " + s, "rank 2: " + s}))
            << ranks.err;
        EXPECT_FALSE(std::filesystem::exists(picture));
    }
}

// A scene whose file is several of the pieces rank 0 broadcasts, binary and text: the same
// picture and text as lumo's, also when bytes after the scene leave pieces unread, and a file
// cut short inside its last piece is told once and ends every rank with 255, as lumo tells it.
TEST(LumoMpiTest, ScenesOfSeveralPiecesAreReadByEveryRankAsLumoReadsThem) {
    TempDir dir;
    HeapAllocator alloc;
    SCENE* scene = scene_test::NewScene(alloc);
    scene->cam_pos = {0, 0, -60};
    const int SPHERES = 64000;  // about 26 MB of binary file, 4.5 MB of YAML: pieces of both
    for (int i = 0; i < SPHERES; ++i) {
        ED_OBJ* sphere = scene_test::AddObject(alloc, &scene->objects, TYPE_SPHERE);
        sphere->pos = {(i % 250) * 0.28 - 35, (i / 250) * 0.2 - 25, 40.0 + i % 7};
        sphere->size = {0.2, 0.2, 0.2};
    }
    scene_test::AddObject(alloc, &scene->lights, TYPE_LIGHT)->pos = {0, 50, -50};
    const std::string binary = dir.Path("many.sc");
    const std::string text = dir.Path("many.yaml");
    std::string message;
    for (const std::string& name : {binary, text}) {
        ASSERT_EQ(SaveFileOfKind(name, SaveFormOfName(name), SceneFileKind::Scene, scene, &message),
                  SaveResult::Saved)
            << message;
    }
    ReleaseScene(alloc, scene);
    for (const std::string& name : {binary, text}) {
        ASSERT_GT(ReadBytes(name).size(), SCENE_PIECE);
        ExpectAsLumo(2, {name, "-x40", "-y30"}, "-j2");
        ExpectAsLumo(3, {name, "-x23", "-y7"}, "-j1");
    }
    // Bytes after the scene, two pieces of them: every rank stops reading before the file's
    // end, with pieces still to come.
    Bytes longer = ReadBytes(binary);
    longer.resize(longer.size() + 2 * SCENE_PIECE, 7);
    const std::string trailing = dir.Path("trailing.sc");
    WriteBytes(trailing, longer);
    ExpectAsLumo(3, {trailing, "-x23", "-y7"}, "-j1");
    Bytes cut = ReadBytes(binary);
    cut.resize(SCENE_PIECE + 1000);
    const std::string damaged = dir.Path("cut.sc");
    WriteBytes(damaged, cut);
    const std::vector<std::string> args = {damaged, "-x8", "-y6", "-o" + dir.Path("p.tga")};
    const Finished lumo = RunLumo(args);
    ASSERT_EQ(lumo.status, 255);
    const Finished ranks = RunLumoMpiReportingRanks(3, args);
    EXPECT_EQ(ranks.out, lumo.out);
    EXPECT_EQ(RankEnds(ranks.err),
              (std::vector<std::string>{"rank 0: 255", "rank 1: 255", "rank 2: 255"}))
        << ranks.err;
}

// Bytes of a text scene followed by comment lines, so that the file holds exactly size bytes,
// all read to the file's end.
Bytes PaddedTextScene(const std::string& scene, std::size_t size) {
    Bytes bytes = ReadBytes(scene);
    bytes.push_back('\n');
    while (bytes.size() < size) {
        const std::size_t line = std::min<std::size_t>(size - bytes.size(), 1000);
        bytes.push_back('#');
        bytes.resize(bytes.size() + line - 1, 'x');
        bytes.back() = '\n';
    }
    return bytes;
}

// Several pieces on their way at once, read to the file's end: a file of one piece, of as many
// as are on their way at once, of one more, and of enough to go round rank 0's rooms for them
// more than once, on three ranks (so a rank passes pieces on) and two. Then a small scene with
// pieces of bytes after it, which every rank leaves unread: rank 0 has read and packed pieces
// ahead that are announced, and they must still go and be taken in, however many there are.
TEST(LumoMpiTest, PiecesOnTheirWayTogetherAreReadByEveryRankAsLumoReadsThem) {
    TempDir dir;
    const std::size_t K = PIECES_ON_THE_WAY;
    const std::size_t sizes[] = {SCENE_PIECE, K * SCENE_PIECE, K * SCENE_PIECE + 1,
                                 (2 * K + 1) * SCENE_PIECE - 5};
    for (const std::size_t size : sizes) {
        SCOPED_TRACE(testing::Message() << size << " bytes");
        const std::string name = dir.Path("padded.yaml");
        const Bytes padded = PaddedTextScene(SourcePath("samples/glass.yaml"), size);
        ASSERT_EQ(padded.size(), size);
        ASSERT_TRUE(WriteBytes(name, padded));
        ExpectAsLumo(3, {name, "-x23", "-y7"}, "-j1");
        ExpectAsLumo(2, {name, "-x9", "-y5"}, "-j2");
    }
    const std::size_t trailing[] = {1, K - 1, K, K + 1, 2 * K + 1};
    for (const std::size_t pieces : trailing) {
        SCOPED_TRACE(testing::Message() << pieces << " pieces after the scene");
        Bytes longer = ReadBytes(SamplePath("glass.sc"));
        ASSERT_LT(longer.size(), SCENE_PIECE);
        longer.resize(pieces * SCENE_PIECE, 7);
        const std::string name = dir.Path("trailing.sc");
        ASSERT_TRUE(WriteBytes(name, longer));
        ExpectAsLumo(3, {name, "-x23", "-y7"}, "-j1");
    }
}

TEST(LumoMpiTest, UsageIsLumosWithoutTheDisplayAndWithThreadsPerRank) {
    std::string usage = BANNER;
    for (const char* const* line = MPI_USAGE_LINES; *line != nullptr; ++line) {
        usage += *line;
    }
    EXPECT_NE(usage.find("USAGE: mpirun -n RANKS lumo-mpi Filename"), std::string::npos);
    EXPECT_EQ(usage.find("-d"), std::string::npos);
    EXPECT_NE(usage.find(USAGE_SAMPLES), std::string::npos);
    EXPECT_NE(usage.find(USAGE_CONTACT), std::string::npos);
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{}, {SamplePath("demo.sc"), "-d"}, {"-q"}}) {
        SCOPED_TRACE(testing::PrintToString(args));
        const Finished mpi = RunLumoMpiReportingRanks(2, args);
        EXPECT_EQ(mpi.status, 0);
        EXPECT_EQ(mpi.out, usage);
        EXPECT_EQ(RankEnds(mpi.err), (std::vector<std::string>{"rank 0: 0", "rank 1: 0"}));
    }
}

// --help as the first argument prints the usage alone (no banner) and --version one line, on
// standard output; every rank ends with status 0.
TEST(LumoMpiTest, HelpAndVersionEndEveryRankWithStatusZero) {
    std::string usage;
    for (const char* const* line = MPI_USAGE_LINES; *line != nullptr; ++line) {
        usage += *line;
    }
    const Finished help = RunLumoMpiReportingRanks(2, {"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out, usage);
    EXPECT_EQ(RankEnds(help.err), (std::vector<std::string>{"rank 0: 0", "rank 1: 0"}));
    const Finished version = RunLumoMpiReportingRanks(2, {"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_TRUE(std::regex_match(version.out, std::regex("lumo-mpi [0-9]+\\.[0-9]+\\.[0-9]+\n")))
        << version.out;
    EXPECT_EQ(RankEnds(version.err), (std::vector<std::string>{"rank 0: 0", "rank 1: 0"}));
    // Anywhere else it is an unknown option, as for lumo: the banner and the usage.
    EXPECT_EQ(RunLumoMpi(1, {SamplePath("demo.sc"), "--version"}).out, BANNER + usage);
}

// Tall and narrow: many short rows, so a run is well under way long before it could end.
constexpr int W = 64;
constexpr int H = 30000;

std::vector<std::string> TallPicture(const std::string& picture) {
    return {SamplePath("demo.sc"), "-x" + std::to_string(W), "-y" + std::to_string(H),
            "-o" + picture};
}

// The figure of the text's first match of the pattern's group; -1 for none.
int Number(const std::string& text, const std::string& pattern) {
    std::smatch match;
    if (!std::regex_search(text, match, std::regex(pattern))) {
        return -1;
    }
    return std::stoi(match[1]);
}

// The finished lines a stopped picture's record holds (a TGA's comment line, a PNG's text
// chunk); -1 for none.
int RecordedLines(const std::string& picture) {
    const Bytes bytes = ReadBytes(picture);
    return Number(std::string(bytes.begin(), bytes.end()),
                  std::string("Finished lines(?:: |\\x00)([0-9]+) of ") + std::to_string(H));
}

// How a run on three ranks is ended once its third row is written: a signal to one of its
// ranks, or (rank -1) to every rank at once, as mpirun ends a job (Ctrl-C at mpirun, a rank
// lost).
struct Ending {
    const char* name;
    int rank;
    int signalNumber;
    std::string picture;
    int continueRanks;  // lumo-mpi -c on that many ranks; 0: lumo -c
};

void PrintTo(const Ending& e, std::ostream* os) { *os << e.name; }

Finished EndOnceUnderWay(const Ending& e, const std::string& picture, pid_t* ended) {
    *ended = 0;
    return RunLumoMpiWatched(3, With(TallPicture(picture), {"-j1"}),
                             [&](const std::string& out, pid_t child) {
                                 if (out.find("Line 3 of ") == std::string::npos) {
                                     return true;
                                 }
                                 std::vector<pid_t> ranks;
                                 for (int r = 0; r < 3; ++r) {
                                     if (e.rank < 0 || e.rank == r) {
                                         ranks.push_back(RankProcess(child, r));
                                     }
                                 }
                                 if (std::find(ranks.begin(), ranks.end(), 0) == ranks.end()) {
                                     *ended = ranks.front();
                                     for (const pid_t rank : ranks) {
                                         kill(rank, e.signalNumber);
                                     }
                                 }
                                 return false;
                             });
}

class EndedRunTest : public testing::TestWithParam<Ending> {};

// Rank 0 stopped by a signal, of its own or with every rank, ends the picture with its
// finished rows and their record before the job ends. A lost rank makes mpirun end the job,
// which gives rank 0 a second: on a busy machine it may be killed before it writes the record,
// and then the TGA holds its whole rows without one. Either way the picture continues to the
// uninterrupted one.
TEST_P(EndedRunTest, ThePictureLeftContinuesToTheUninterruptedOne) {
    const Ending& e = GetParam();
    TempDir dir;
    const std::string extension = e.picture.substr(e.picture.rfind('.'));
    const std::string whole = dir.Path("whole" + extension);
    ASSERT_EQ(RunLumo(With(TallPicture(whole), {"-j1"})).status, 0);
    const std::string picture = dir.Path(e.picture);
    pid_t ended = 0;
    const Finished run = EndOnceUnderWay(e, picture, &ended);
    ASSERT_NE(ended, 0) << "the process to end was found";
    EXPECT_NE(run.status, 0) << "the job ended early";
    EXPECT_EQ(run.out.find("Time:"), std::string::npos) << run.out.substr(0, 600);
    const bool recordSure = e.signalNumber != SIGKILL;
    const std::size_t tga = ReadBytes(picture).size();
    const int rows = RecordedLines(picture) >= 0 || recordSure
                         ? RecordedLines(picture)
                         : static_cast<int>((tga - 18) / (3 * W));  // its whole rows
    ASSERT_GE(rows, 3) << run.out.substr(run.out.size() - 300) << run.err;
    ASSERT_LT(rows, H) << "the run ended early";
    if (extension == ".tga" && recordSure) {
        EXPECT_EQ(tga, 18 + 3u * W * H + 495 + 26) << "the full size and the record";
    }
    if (e.rank == 0) {
        // mpirun still reads the console of a rank 0 that ends by its own signal.
        EXPECT_NE(
            run.out.find("\nStopped: " + std::to_string(rows) + " of 30000 lines finished in '" +
                         picture + "' (-c continues it).\n"),
            std::string::npos)
            << run.out.substr(run.out.size() - 300);
    }

    const std::vector<std::string> args = With(TallPicture(picture), {"-c"});
    const Finished continued =
        e.continueRanks > 0 ? RunLumoMpi(e.continueRanks, With(args, {"-j2"})) : RunLumo(args);
    EXPECT_EQ(continued.status, 0) << continued.out << continued.err;
    EXPECT_NE(continued.out.find("Continuing '" + picture + "': " + std::to_string(rows) +
                                 " of 30000 lines are finished.\n"),
              std::string::npos)
        << continued.out.substr(0, 600);
    EXPECT_TRUE(ReadBytes(picture) == ReadBytes(whole))
        << "byte for byte the uninterrupted picture";
}

const Ending ENDINGS[] = {
    {"RankZeroTerminated", 0, SIGTERM, "p.tga", 2},
    {"RankZeroTerminatedPng", 0, SIGTERM, "p.png", 0},
    {"EveryRankTerminated", -1, SIGTERM, "p.tga", 1},
    {"RankLost", 2, SIGKILL, "p.tga", 0},
};

INSTANTIATE_TEST_SUITE_P(Runs, EndedRunTest, testing::ValuesIn(ENDINGS),
                         [](const testing::TestParamInfo<Ending>& info) {
                             return info.param.name;
                         });

}  // namespace
}  // namespace lumo_test
