// Stopping a lumo run by a signal and continuing it with -c: the stopped run leaves a full-size
// picture of its finished rows with the record of the run and ends by the signal as before, and
// -c finishes the very picture an uninterrupted run writes, on any thread count. A file that is
// not that picture is refused and left as it is.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/picture/png_file.h"
#include "core/picture/tga_extension.h"
#include "core/picture/tga_header.h"
#include "dos/dos_test_support.h"
#include "render/scene_hash.h"
#include "testing/child_process.h"

namespace lumo_test {
namespace {

// Tall and narrow: many short rows, so a run is well under way long before it could end.
constexpr int W = 64;
constexpr int H = 30000;

std::vector<std::string> Args(const std::string& picture, int height,
                              const std::vector<std::string>& options,
                              const std::string& scene = SamplePath("demo.sc")) {
    std::vector<std::string> args = {scene, "-x" + std::to_string(W), "-y" + std::to_string(height),
                                     "-o" + picture};
    args.insert(args.end(), options.begin(), options.end());
    return args;
}

// Runs lumo and sends it the signal as soon as its output shows the text.
Finished StopWhen(const std::vector<std::string>& args, int signalNumber, const std::string& text) {
    return RunLumoWatched(args, [&](const std::string& out, pid_t child) {
        if (out.find(text) == std::string::npos) {
            return true;
        }
        // The run goes on until the signal reaches it, so more lines than the awaited one may be
        // finished. The tests therefore take the number of rows from the run's own report.
        kill(child, signalNumber);
        return false;
    });
}

std::string LineShown(int row, int height) {
    return "Line " + std::to_string(row) + " of " + std::to_string(height) + ".";
}

// The stopped picture, as Pillow reads it, holds the bottom rows of the complete one and black.
void ExpectStoppedPicture(const TempDir& dir, const std::string& picture,
                          const PillowPicture& complete, int height, int rows) {
    const PillowPicture stopped = ReadWithPillow(picture, dir);
    // A failed ASSERT leaves only this helper; the test that called it goes on.
    ASSERT_TRUE(stopped.read) << "Pillow opens " << picture;
    EXPECT_EQ(stopped.width, W);
    EXPECT_EQ(stopped.height, height);
    // The comparisons below walk both pictures with the same offsets, so their lengths have to
    // agree first.
    ASSERT_EQ(stopped.rgb.size(), complete.rgb.size());
    // Rows are finished from the bottom up and rgb starts with the top row, so the black part
    // comes first. With 100 of 30000 rows finished it is 3 * 64 * 29900 = 5740800 bytes long.
    const std::size_t unfinished = 3 * static_cast<std::size_t>(W) * (height - rows);
    EXPECT_TRUE(std::all_of(stopped.rgb.begin(), stopped.rgb.begin() + unfinished,
                            [](unsigned char b) { return b == 0; }))
        << "the unfinished rows are black";
    EXPECT_TRUE(std::equal(stopped.rgb.begin() + unfinished, stopped.rgb.end(),
                           complete.rgb.begin() + unfinished))
        << "the finished rows are those of the complete picture";
    const std::string finished = std::to_string(rows) + " of " + std::to_string(height);
    // Only the lower-case ending counts as TGA here; every other name, "p.PNG" among them, is
    // checked through the PNG's texts.
    if (picture.ends_with(".tga")) {
        const std::vector<unsigned char> bytes = ReadBytes(picture);
        // The record adds 495 bytes and a footer of 26 after the pixels. The search below covers
        // just these last 521 bytes, so pixel data cannot match by chance.
        EXPECT_EQ(bytes.size(), TgaBytes(W, height) + 495 + 26);
        EXPECT_NE(std::string(bytes.end() - 521, bytes.end()).find("Finished lines: " + finished),
                  std::string::npos);
    } else {
        EXPECT_EQ(stopped.texts.at("Finished lines"), finished);
        EXPECT_EQ(stopped.texts.at("Software"), "Lumo");
    }
}

// One way to stop and continue. The first run takes stopOptions, both continuing runs take
// continueOptions. The thread counts may differ between them, but an -s option has to stand in
// both, since a picture traced with another sampling is refused.
struct StopCase {
    const char* name;
    int signalNumber;
    std::string picture;
    int height;
    std::vector<std::string> stopOptions;
    std::vector<std::string> continueOptions;
};

// GoogleTest finds this overload through the namespace of StopCase and uses it in its messages;
// otherwise it would print the struct as raw bytes.
void PrintTo(const StopCase& c, std::ostream* os) { *os << c.name; }

class StopAndContinueTest : public testing::TestWithParam<StopCase> {};

// Three runs work on one file: the first is stopped by the case's signal, the second continues and
// is stopped by SIGTERM, the third runs to the end. A picture traced in one go under another name
// is the measure for all of them.
TEST_P(StopAndContinueTest, AStoppedPictureOpensAtFullSizeAndContinuesToTheUninterruptedOne) {
    const StopCase& c = GetParam();
    TempDir dir;
    // The ending decides the format, so the reference picture takes over the one of the case:
    // "p.PNG" leads to "whole.PNG".
    const std::string extension = c.picture.substr(c.picture.rfind('.'));
    const std::string whole = dir.Path("whole" + extension);
    const std::string picture = dir.Path(c.picture);
    std::vector<std::string> sampling;
    // Sampling changes the pixels, so the reference run needs the same -s. The thread count must
    // not change them, so -j is left out.
    std::copy_if(c.stopOptions.begin(), c.stopOptions.end(), std::back_inserter(sampling),
                 [](const std::string& o) { return o.starts_with("-s"); });
    ASSERT_EQ(RunLumo(Args(whole, c.height, sampling)).status, 0);
    const PillowPicture complete = ReadWithPillow(whole, dir);
    ASSERT_TRUE(complete.read);

    // Stopped once, then stopped again while continuing.
    const Finished first =
        StopWhen(Args(picture, c.height, c.stopOptions), c.signalNumber, LineShown(3, c.height));
    EXPECT_EQ(first.signal, c.signalNumber) << "the signal ends the run as it always did";
    EXPECT_EQ(first.out.find("Time:"), std::string::npos);
    const int rows = StoppedLines(first.out);
    ASSERT_GE(rows, 3);
    // With every row finished there would be nothing left to continue, and the rest of the test
    // would show nothing.
    ASSERT_LT(rows, c.height) << "the run ended early";
    EXPECT_NE(first.out.find(" lines finished in '" + picture + "' (-c continues it).\n"),
              std::string::npos);
    ExpectStoppedPicture(dir, picture, complete, c.height, rows);

    std::vector<std::string> continuing = Args(picture, c.height, c.continueOptions);
    continuing.push_back("-c");
    const Finished second = StopWhen(continuing, SIGTERM, LineShown(rows + 3, c.height));
    EXPECT_EQ(second.signal, SIGTERM);
    EXPECT_NE(second.out.find("Continuing '" + picture + "': " + std::to_string(rows) + " of " +
                              std::to_string(c.height) + " lines are finished.\n" +
                              LineShown(rows + 1, c.height)),
              std::string::npos)
        << second.out.substr(0, 400);
    const int more = StoppedLines(second.out);
    ASSERT_GE(more, rows + 3);
    ASSERT_LT(more, c.height);
    ExpectStoppedPicture(dir, picture, complete, c.height, more);

    const Finished last = RunLumo(continuing);
    EXPECT_EQ(last.status, 0);
    EXPECT_NE(last.out.find("Continuing '" + picture + "': " + std::to_string(more) + " of "),
              std::string::npos);
    EXPECT_EQ(StoppedLines(last.out), -1);
    // The reference was never stopped, so equal bytes also mean that nothing of the stopped runs'
    // records remains.
    EXPECT_TRUE(ReadBytes(picture) == ReadBytes(whole)) << "byte for byte the uninterrupted run's";
}

// The thread count changes between stopping and continuing in each case. The antialiased one has
// 10000 rows instead of 30000, as -s2 traces 2 x 2 rays for every pixel.
const StopCase STOP_CASES[] = {
    {"TerminatedTga", SIGTERM, "p.tga", H, {"-j1"}, {"-j4"}},
    {"InterruptedTga", SIGINT, "p.tga", H, {"-j3"}, {"-j1"}},
    {"HungUpPng", SIGHUP, "p.png", H, {"-j3"}, {"-j1"}},
    {"InterruptedAntialiasedPng", SIGINT, "p.PNG", H / 3, {"-s2", "-j4"}, {"-s2", "-j2"}},
};

INSTANTIATE_TEST_SUITE_P(Runs, StopAndContinueTest, testing::ValuesIn(STOP_CASES),
                         [](const testing::TestParamInfo<StopCase>& info) {
                             // GoogleTest takes only letters, digits and underscores in these
                             // names, and each name once.
                             return info.param.name;
                         });

// The closing words pin the reason to its end: "not 64 x 6" would not match a message that says
// "not 64 x 60".
std::string Refusal(const std::string& picture, const std::string& reason) {
    return "Cannot continue '" + picture + "': " + reason + "; it is left as it is.\n";
}

// Refused: status 255, the reason said, nothing traced and the file as it was.
void ExpectRefused(const std::vector<std::string>& args, const std::string& picture,
                   const std::string& reason) {
    // A folder gives no bytes before and after, so for it the comparison only shows that no file
    // with contents took its place.
    const auto contents = [&] {
        return std::filesystem::is_regular_file(picture) ? ReadBytes(picture)
                                                         : std::vector<unsigned char>{};
    };
    const std::vector<unsigned char> before = contents();
    const Finished run = RunLumo(args);
    EXPECT_EQ(run.status, 255);
    EXPECT_NE(run.out.find(Refusal(picture, reason)), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("Line "), std::string::npos) << "nothing traced";
    EXPECT_TRUE(contents() == before) << "the file is left as it is";
}

TEST(ContinueTest, AStoppedPictureOfAnotherRunIsRefusedAndLeftAsItIs) {
    TempDir dir;
    for (const std::string name : {"p.tga", "p.png"}) {
        SCOPED_TRACE(name);
        const std::string picture = dir.Path(name);
        // One stopped picture serves all four cases, which works only because each refusal has to
        // leave it unchanged. It is traced without options, hence the aspect 1 and -s1 in the
        // reasons.
        const Finished stopped = StopWhen(Args(picture, H, {}), SIGTERM, LineShown(3, H));
        ASSERT_EQ(stopped.signal, SIGTERM);
        struct Case {
            std::vector<std::string> args;
            std::string reason;
        };
        // Each case departs from the stopped run in one point only, so that the reason given can
        // be no other.
        const Case cases[] = {
            {Args(picture, H, {"-c"}, SamplePath("glass.sc")),
             "it holds a picture of another scene"},
            {Args(picture, H - 1, {"-c"}), "it is 64 x 30000, not 64 x 29999"},
            {Args(picture, H, {"-c", "-a1.5"}), "it was traced with aspect 1, not 1.5"},
            {Args(picture, H, {"-c", "-s2"}), "it was traced with -s1, not -s2"},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.reason);
            ExpectRefused(c.args, picture, c.reason);
        }
    }
}

TEST(ContinueTest, FilesThatAreNoStoppedPictureOfLumosAreRefusedAndLeftAsTheyAre) {
    TempDir dir;
    const std::string tga = dir.Path("whole.tga");
    ASSERT_EQ(RunLumo(Args(tga, 6, {})).status, 0);
    const std::vector<unsigned char> complete = ReadBytes(tga);

    std::vector<unsigned char> longer = complete;
    longer.insert(longer.end(), {'m', 'o', 'r', 'e'});
    WriteBytes(dir.Path("longer.tga"), longer);
    std::vector<unsigned char> footer = complete;
    const std::string signature("\0\0\0\0\0\0\0\0TRUEVISION-XFILE.\0", 26);
    footer.insert(footer.end(), signature.begin(), signature.end());
    WriteBytes(dir.Path("footer.tga"), footer);
    std::vector<unsigned char> shorter(complete.begin(), complete.end() - 3 * W);
    shorter[14] = 5;  // the header of a picture one row lower
    WriteBytes(dir.Path("lower.tga"), shorter);
    WriteBytes(dir.Path("junk.tga"), std::vector<unsigned char>(100, 'x'));
    WriteBytes(dir.Path("text.png"), std::vector<unsigned char>(100, 'x'));
    std::filesystem::create_directory(dir.Path("folder.tga"));
    // Pipes with no writer: opened to be read, they would wait for one for ever.
    ASSERT_EQ(mkfifo(dir.Path("pipe.tga").c_str(), 0600), 0);
    ASSERT_EQ(mkfifo(dir.Path("pipe.png").c_str(), 0600), 0);
    PngPicture other;
    other.width = W;
    other.height = 6;
    other.rgb.assign(3 * W * 6, 9);
    other.texts = {{"Software", "Painter"}};
    std::FILE* file = std::fopen(dir.Path("other.png").c_str(), "wb");
    ASSERT_NE(file, nullptr);
    ASSERT_TRUE(WritePng(file, other));
    std::fclose(file);

    // A stopped picture's tail with a record of the run behind the rows of a header for another
    // size, another depth, or cut short.
    std::uint64_t demoHash = 0;
    {
        const std::vector<unsigned char> demo = ReadBytes(SamplePath("demo.sc"));
        demoHash = HashBytes(demo.data(), demo.size());
    }
    const PictureRecord record{SamplePath("demo.sc"), demoHash, W, 6, 1.0, 1, 2};
    const auto forged = [&](const char* name, int width, int height, std::size_t cut) {
        const TgaHeaderBytes header =
            TgaHeader(static_cast<std::uint16_t>(width), static_cast<std::uint16_t>(height));
        std::vector<unsigned char> bytes(header.begin(), header.end());
        bytes.resize(bytes.size() + 3 * static_cast<std::size_t>(width * height), 7);
        const std::vector<std::uint8_t> tail =
            TgaTail(record, static_cast<std::uint32_t>(bytes.size()));
        bytes.insert(bytes.end(), tail.begin(), tail.end());
        bytes.resize(bytes.size() - cut);
        WriteBytes(dir.Path(name), bytes);
    };
    forged("small.tga", 10, 10, 0);
    forged("wide.tga", 2 * W, 3, 0);
    forged("cut.tga", W, 6, 1);
    forged("deep.tga", W, 6, 0);
    {
        std::vector<unsigned char> deep = ReadBytes(dir.Path("deep.tga"));
        deep[16] = 32;  // four bytes a pixel
        WriteBytes(dir.Path("deep.tga"), deep);
    }
    forged("fits.tga", W, 6, 0);  // the same file, true to its record, is continued

    struct Case {
        const char* name;
        std::string reason;
    };
    const Case cases[] = {
        {"small.tga", "its record does not fit its size"},
        {"wide.tga", "its record does not fit its size"},
        {"cut.tga", "it is longer than a 64 x 6 picture"},
        {"deep.tga", "it is no TGA picture as lumo writes them"},
        {"longer.tga", "it is longer than a 64 x 6 picture"},
        {"footer.tga", "it ends in data lumo did not write"},
        {"lower.tga", "it is 64 x 5, not 64 x 6"},
        {"junk.tga", "it is no TGA picture as lumo writes them"},
        {"folder.tga", "it is no file"},
        {"pipe.tga", "it is no file"},
        {"pipe.png", "it is no file"},
        {"text.png", "it is no PNG picture that reads completely"},
        {"other.png", "it was not written by lumo"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectRefused(Args(dir.Path(c.name), 6, {"-c"}), dir.Path(c.name), c.reason);
    }
    const Finished fits = RunLumo(Args(dir.Path("fits.tga"), 6, {"-c"}));
    EXPECT_EQ(fits.status, 0) << fits.out;
    EXPECT_NE(fits.out.find("Continuing '" + dir.Path("fits.tga") + "': 2 of 6 lines"),
              std::string::npos)
        << fits.out;
}

// Opening the picture can wait (a pipe waits for its reader); a stop signal then ends the
// program at once, as nothing of the picture is begun.
// What the kernel says the process waits in ("wait_for_partner": opening a pipe that has no
// process at its other end); empty once it has ended.
std::string WaitingIn(pid_t child) {
    std::ifstream wchan("/proc/" + std::to_string(child) + "/wchan");
    std::string place;
    std::getline(wchan, place);
    return place == "0" ? "" : place;
}

TEST(StopTest, ASignalWhileThePictureIsOpenedEndsTheProgram) {
    TempDir dir;
    const std::string pipe = dir.Path("p.tga");
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    for (const int signalNumber : {SIGINT, SIGTERM}) {
        int reader = -1;
        const Finished run =
            RunLumoWatched(Args(pipe, 6, {}), [&](const std::string& out, pid_t child) {
                if (out.find("-> " + pipe) == std::string::npos) {
                    return true;
                }
                // Once lumo waits for the pipe's reader, the signal; then a reader, so that a lumo
                // that took the signal for a stop to finish the picture goes on and shows it.
                std::string place;
                while (!(place = WaitingIn(child)).empty() && place != "wait_for_partner") {
                    sched_yield();
                }
                kill(child, signalNumber);
                reader = open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
                return false;
            });
        if (reader >= 0) {
            close(reader);
        }
        EXPECT_EQ(run.signal, signalNumber) << run.out;
        EXPECT_TRUE(run.out.ends_with("-> " + pipe + "\n")) << "nothing after the size line";
    }
}

// Whether the process has ended (and waits to be collected).
bool Ended(pid_t child) {
    std::ifstream stat("/proc/" + std::to_string(child) + "/stat");
    std::string pid, name, state;
    return !(stat >> pid >> name >> state) || state == "Z";
}

// How many threads the process runs now.
int ThreadsOf(pid_t child) {
    std::error_code error;
    int threads = 0;
    for (std::filesystem::directory_iterator
             task("/proc/" + std::to_string(child) + "/task", error),
         end;
         !error && task != end; task.increment(error)) {
        ++threads;
    }
    return threads;
}

// 10,000 concentric transparent mirrors: every ray splits at every surface until the ray budget
// of its pixel is spent, each ray testing every sphere, so one pixel takes most of a minute.
// A stop signal still ends the tracing within a ray: the run ends by it at once, with nothing
// finished, well within the processor time that ends a run that waits for its pixels.
TEST(StopTest, AStopEndsATraceOfManyRaysWithoutWaitingForItsPixel) {
    TempDir dir;
    std::string text = "lights: [{type: light, position: [0, 0, -200]}]\nobjects:\n";
    for (int i = 1; i <= 10000; ++i) {
        const std::string r = std::to_string(0.009 * i);
        text += "  - {type: sphere, size: [" + r + ", " + r + ", " + r +
                "], textures: [{reflection: 0.5, colours: [{transparency: 128}]}]}\n";
    }
    const std::string scene = dir.Path("mirrors.yaml");
    WriteBytes(scene, Bytes(text.begin(), text.end()));
    const std::string picture = dir.Path("p.tga");
    for (const char* threads : {"-j1", "-j2"}) {
        RunOptions options;
        options.cpuSeconds = 30;  // a few of those pixels
        options.watch = [&](const std::string& out, pid_t child) {
            if (out.find("-> " + picture) == std::string::npos) {
                return true;
            }
            // The workers run once the stop signals are caught.
            while (ThreadsOf(child) == 1 && !Ended(child)) {
                sched_yield();
            }
            kill(child, SIGTERM);
            return false;
        };
        const Finished run =
            RunProgram(LumoCommand({scene, "-x2", "-y2", "-s2", threads, "-o" + picture}), options);
        EXPECT_EQ(run.signal, SIGTERM) << threads << run.out;
        EXPECT_EQ(StoppedLines(run.out), 0) << threads << run.out;
        EXPECT_EQ(ReadBytes(picture).size(), TgaBytes(2, 2) + 495 + 26) << threads;
    }
}

// A TGA without a record, as a crash, a full disk or an older lumo leaves it, counts its whole
// rows as finished and keeps them; a part of a row at its end is traced anew.
TEST(ContinueTest, ATgaWithoutRecordIsContinuedAfterItsWholeRows) {
    TempDir dir;
    const std::string whole = dir.Path("whole.tga");
    // The expected output below spells this height out as "of 9 lines", and the cases keep fewer
    // rows than it; they have to change together.
    constexpr int h = 9;
    ASSERT_EQ(RunLumo(Args(whole, h, {})).status, 0);
    const std::vector<unsigned char> complete = ReadBytes(whole);
    const std::size_t row = 3 * W;
    struct Case {
        int rows;
        std::size_t partial;  // bytes of the next row
    };
    for (const Case& c : {Case{0, 0}, Case{4, 0}, Case{4, 7}, Case{8, row - 1}, Case{0, 2}}) {
        SCOPED_TRACE(testing::Message() << c.rows << " rows and " << c.partial << " bytes");
        // The kept rows are marked, to show that they are kept rather than traced again.
        std::vector<unsigned char> cut(complete.begin(),
                                       complete.begin() + 18 + c.rows * row + c.partial);
        std::fill(cut.begin() + 18, cut.begin() + 18 + c.rows * row, 0x7F);
        const std::string picture = dir.Path("cut.tga");
        WriteBytes(picture, cut);
        const Finished run = RunLumo(Args(picture, h, {"-c"}));
        EXPECT_EQ(run.status, 0);
        EXPECT_NE(run.out.find("Continuing '" + picture + "': " + std::to_string(c.rows) +
                               " of 9 lines are finished.\n" + LineShown(c.rows + 1, h)),
                  std::string::npos)
            << run.out;
        std::vector<unsigned char> expected = complete;
        // The file stores its rows in the order they are traced, so the kept ones directly follow
        // the 18 header bytes and still carry the mark.
        std::fill(expected.begin() + 18, expected.begin() + 18 + c.rows * row, 0x7F);
        EXPECT_TRUE(ReadBytes(picture) == expected);
    }
}

TEST(ContinueTest, ACompletePictureIsLeftAloneAndAMissingOneIsTracedWhole) {
    TempDir dir;
    for (const std::string name : {"p.tga", "p.png"}) {
        SCOPED_TRACE(name);
        const std::string whole = dir.Path("whole-" + name);
        ASSERT_EQ(RunLumo(Args(whole, 5, {})).status, 0);
        const std::string picture = dir.Path(name);

        // This run also prepares the next check: it traces the whole picture although -c is given,
        // and the same command then finds it complete.
        const Finished missing = RunLumo(Args(picture, 5, {"-c"}));
        EXPECT_EQ(missing.status, 0);
        EXPECT_NE(missing.out.find("No picture '" + picture +
                                   "' to continue: tracing every line.\n" + LineShown(1, 5)),
                  std::string::npos)
            << missing.out;
        EXPECT_TRUE(ReadBytes(picture) == ReadBytes(whole));

        const Finished complete = RunLumo(Args(picture, 5, {"-c"}));
        EXPECT_EQ(complete.status, 0);
        EXPECT_NE(complete.out.find("'" + picture + "' is complete: nothing to continue.\n"),
                  std::string::npos)
            << complete.out;
        EXPECT_EQ(complete.out.find("Line "), std::string::npos);
        EXPECT_TRUE(ReadBytes(picture) == ReadBytes(whole));
    }
}

}  // namespace
}  // namespace lumo_test
