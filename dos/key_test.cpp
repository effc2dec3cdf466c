// Ending a lumo run from the keyboard, under a pseudo-terminal: the run ends early and
// normally (or by the signal of Ctrl-C), the file is a full-size picture of the rows finished so
// far from the bottom, and the terminal is left as it was found.

#include <gtest/gtest.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "dos/dos_test_support.h"

namespace lumo_test {
namespace {

// Tall and narrow: many short rows, so a run is well under way long before it could end.
constexpr int W = 64;
constexpr int H = 30000;

std::size_t RowBytes() { return 3 * static_cast<std::size_t>(W); }

bool InKeyMode(int terminal) {
    termios mode{};
    tcgetattr(terminal, &mode);
    return (mode.c_lflag & (ICANON | ECHO)) == 0;
}

struct Case {
    const char* name;
    std::vector<std::string> options;
    std::string startedWhen;  // output that shows the tracing is under way
    std::string typed;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class KeyEndsRunTest : public testing::TestWithParam<Case> {};

TEST_P(KeyEndsRunTest, RunEndsEarlyWithTheFinishedRowsAndTheTerminalRestored) {
    const Case& c = GetParam();
    TempDir dir;
    const std::string picture = dir.Path("partial.tga");
    std::vector<std::string> args = {SamplePath("demo.sc"), "-x" + std::to_string(W),
                                     "-y" + std::to_string(H), "-o" + picture};
    args.insert(args.end(), c.options.begin(), c.options.end());

    bool keyModeWhileTracing = false;
    const TerminalRun run = RunLumoInTerminal(args, [&](const std::string& out, int terminal) {
        if (out.find(c.startedWhen) == std::string::npos) {
            return true;
        }
        keyModeWhileTracing = InKeyMode(terminal);
        EXPECT_EQ(write(terminal, c.typed.data(), c.typed.size()),
                  static_cast<ssize_t>(c.typed.size()));
        return false;
    });
    EXPECT_TRUE(keyModeWhileTracing);
    EXPECT_EQ(run.after, run.before) << "terminal modes as they were";
    const std::string& out = run.finished.out;

    const bool interrupted = c.typed == "\x03";
    if (interrupted) {
        EXPECT_EQ(run.finished.signal, SIGINT);
        EXPECT_EQ(out.find("Time:"), std::string::npos);
    } else {
        EXPECT_EQ(run.finished.status, 0);
        EXPECT_NE(out.find("\r\nTime: "), std::string::npos) << "the time ends the run";
    }
    const std::size_t screenOn = out.find("\x1b[?1049h");
    if (screenOn != std::string::npos) {
        const std::size_t screenOff = out.find("\x1b[?1049l", screenOn);
        EXPECT_NE(screenOff, std::string::npos) << "the terminal's own screen comes back";
        EXPECT_GT(out.find("Stopped: ", screenOff), screenOff) << "said on the text screen";
        if (!interrupted) {
            EXPECT_GT(out.find("Time: ", screenOff), screenOff);
        }
    }

    const int rows = StoppedLines(out);
    EXPECT_GE(rows, 0) << "the console says how many lines are finished";
    EXPECT_LT(rows, H) << "the run ended early";
    const std::vector<unsigned char> stopped = ReadBytes(picture);
    ASSERT_EQ(stopped.size(), TgaBytes(W, H) + 495 + 26)
        << "every row, and the record of the stopped run";
    EXPECT_EQ(stopped[12] | stopped[13] << 8, W);
    EXPECT_EQ(stopped[14] | stopped[15] << 8, H);

    // The finished rows are the bottom rows of the complete picture, the others black.
    const std::string whole = dir.Path("whole.tga");
    const Finished full = RunLumo(
        {SamplePath("demo.sc"), "-x" + std::to_string(W), "-y" + std::to_string(H), "-o" + whole});
    ASSERT_EQ(full.status, 0);
    const std::vector<unsigned char> complete = ReadBytes(whole);
    ASSERT_EQ(complete.size(), TgaBytes(W, H));
    const std::size_t finished = 18 + RowBytes() * static_cast<std::size_t>(std::max(rows, 0));
    EXPECT_TRUE(std::equal(stopped.begin(), stopped.begin() + finished, complete.begin()));
    EXPECT_TRUE(std::all_of(stopped.begin() + finished, stopped.begin() + TgaBytes(W, H),
                            [](unsigned char b) { return b == 0; }));

    const PillowPicture read = ReadWithPillow(picture, dir);
    ASSERT_TRUE(read.read) << "Pillow opens the stopped picture";
    EXPECT_EQ(read.width, W);
    EXPECT_EQ(read.height, H);
    EXPECT_TRUE(read.rgb == TopDownRgb(stopped, W, H)) << "Pillow sees the same pixels";
}

const Case CASES[] = {
    {"OneThread", {"-j1"}, "Line 3 of", "k"},
    {"FourThreads", {"-j4"}, "Line 3 of", "k"},
    {"CursorKey", {"-j2"}, "Line 3 of", "\x1b[A"},
    // With the preview on the terminal the tracing shows as the first picture cells; the key
    // that ends the tracing is the key the preview waits for, so no second key is needed.
    {"PreviewOneThread", {"-d", "-j1"}, "\xE2\x96\x80", "k"},
    {"PreviewAllCores", {"-d"}, "\xE2\x96\x80", "k"},
    {"InterruptOneThread", {"-j1"}, "Line 3 of", "\x03"},
    {"InterruptPreview", {"-d", "-j3"}, "\xE2\x96\x80", "\x03"},
};

INSTANTIATE_TEST_SUITE_P(Runs, KeyEndsRunTest, testing::ValuesIn(CASES),
                         [](const testing::TestParamInfo<Case>& info) { return info.param.name; });

// A background job leaves the terminal to the foreground: it neither changes the terminal's
// modes nor waits for its keys, so the terminal does not stop it.
TEST(BackgroundRunTest, RunsToTheEndWithoutTouchingTheTerminal) {
    TempDir dir;
    const std::string picture = dir.Path("p.tga");
    for (const std::vector<std::string>& options :
         {std::vector<std::string>{}, std::vector<std::string>{"-d"}}) {
        std::vector<std::string> args = {SamplePath("demo.sc"), "-x4", "-y3", "-o" + picture};
        args.insert(args.end(), options.begin(), options.end());
        const TerminalRun run = RunLumoInTerminalBackground(args);
        SCOPED_TRACE(testing::PrintToString(args));
        EXPECT_EQ(run.finished.status, 0) << run.finished.out;
        EXPECT_EQ(run.after, run.before);
        EXPECT_NE(run.finished.out.find("Time: "), std::string::npos);
        EXPECT_EQ(run.finished.out.find("\x1b[?1049h"), std::string::npos)
            << "no preview drawn over the foreground";
        EXPECT_EQ(ReadBytes(picture).size(), 18u + 3 * 4 * 3);
    }
}

}  // namespace
}  // namespace lumo_test
