/*
 * Feeds argument lists to the parser and compares what comes out with tables of expected results.
 * Process builds the argv, and the parser fills the settings or asks for usage. The refusal cases
 * pass those settings on to CheckSettings and compare its text. The two stages divide the work: a
 * number out of range, such as -s17, still parses, and the check afterwards refuses it.
 */
#include "render/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The name "lumo" fills argv[0], which the parser skips, so an empty list arrives as argc 1. The
// pointers lead into args, a copy of the caller's list that lives until the call returns.
CommandLine Process(std::vector<std::string> args) {
    std::vector<const char*> argv{"lumo"};
    for (const std::string& a : args) {
        argv.push_back(a.c_str());
    }
    return ProcessCommandLine(static_cast<int>(argv.size()), argv.data());
}

TEST(CommandLineTest, SettingsFromArguments) {
    struct Case {
        std::vector<std::string> args;
        int width, height;
        double aspect;
        bool display, writeFile;
        std::string output, scene;
        int threads;
        int samples = 1;
        bool continueFile = false;
    };
    // A row that sets nothing expects the defaults: 320 x 200, aspect 0, output "NIL", 0 threads.
    // Arguments are read from the last to the first, so "-y7 a.sc -y9 -x3" sets x to 3, y to 9 and
    // then y to 7. Text without a leading number reads as 0, and "12abc" reads as 12. "-j" and
    // "-j0" both give -1, which keeps them apart from the 0 of an absent -j.
    const Case cases[] = {
        {{"a.sc"}, 320, 200, 0.0, false, false, "NIL", "a.sc", 0},
        {{"a.sc", "-x100", "-x200"}, 100, 200, 0.0, false, false, "NIL", "a.sc", 0},
        {{"-y7", "a.sc", "-y9", "-x3"}, 3, 7, 0.0, false, false, "NIL", "a.sc", 0},
        {{"b.sc", "a.sc"}, 320, 200, 0.0, false, false, "NIL", "b.sc", 0},
        {{"-a0", "a.sc"}, 320, 200, 0.0, false, false, "NIL", "a.sc", 0},
        {{"-a1", "a.sc", "-a2.5"}, 320, 200, 1.0, false, false, "NIL", "a.sc", 0},
        {{"-ao", "a.sc"}, 320, 200, 0.0, false, false, "NIL", "a.sc", 0},
        {{"-d", "a.sc"}, 320, 200, 0.0, true, false, "NIL", "a.sc", 0},
        {{"a.sc", "-opic.tga", "-oother.tga"}, 320, 200, 0.0, false, true, "pic.tga", "a.sc", 0},
        {{"a.sc", "-o"}, 320, 200, 0.0, false, true, "", "a.sc", 0},
        {{"-x", "-y12abc", "a.sc"}, 0, 12, 0.0, false, false, "NIL", "a.sc", 0},
        {{"-x99999999999999", "a.sc"}, 2147483647, 200, 0.0, false, false, "NIL", "a.sc", 0},
        {{"-j4", "a.sc", "-j2"}, 320, 200, 0.0, false, false, "NIL", "a.sc", 4},
        {{"-j1", "a.sc"}, 320, 200, 0.0, false, false, "NIL", "a.sc", 1},
        {{"-j0", "a.sc"}, 320, 200, 0.0, false, false, "NIL", "a.sc", -1},
        {{"-j", "a.sc"}, 320, 200, 0.0, false, false, "NIL", "a.sc", -1},
        {{"-j5000", "a.sc"}, 320, 200, 0.0, false, false, "NIL", "a.sc", MAX_THREADS},
        {{"-x10"}, 10, 200, 0.0, false, false, "NIL", "", 0},
        {{"-s3", "a.sc", "-s5"}, 320, 200, 0.0, false, false, "NIL", "a.sc", 0, 3},
        {{"-s", "a.sc"}, 320, 200, 0.0, false, false, "NIL", "a.sc", 0, 0},
        {{"-s17", "a.sc"}, 320, 200, 0.0, false, false, "NIL", "a.sc", 0, 17},
        {{"a.sc", "-c", "-oa.png"}, 320, 200, 0.0, false, true, "a.png", "a.sc", 0, 1, true},
        {{"a.sc", "-cx"}, 320, 200, 0.0, false, false, "NIL", "a.sc", 0, 1, true},
    };
    for (const Case& c : cases) {
        const CommandLine line = Process(c.args);
        const RunSettings& s = line.settings;
        // The cases share the same expectations, so a failure needs the argument list to show
        // which case it came from.
        SCOPED_TRACE(testing::PrintToString(c.args));
        EXPECT_EQ(line.action, CommandLineAction::Run);
        EXPECT_EQ(s.width, c.width);
        EXPECT_EQ(s.height, c.height);
        EXPECT_EQ(s.aspect, c.aspect);
        EXPECT_EQ(s.display, c.display);
        EXPECT_EQ(s.writeFile, c.writeFile);
        EXPECT_EQ(s.outputName, c.output);
        EXPECT_EQ(s.sceneName, c.scene);
        EXPECT_EQ(s.threads, c.threads);
        EXPECT_EQ(s.samples, c.samples);
        EXPECT_EQ(s.continueFile, c.continueFile);
    }
}

TEST(CommandLineTest, NoArgumentsOrAnUnknownOptionAskForUsage) {
    // With no arguments argc is below 2. A lone "-" has the terminating zero as its option letter,
    // which matches no case, and letters are case-sensitive, so "-X100" is unknown although
    // "-x100" is not.
    const std::vector<std::vector<std::string>> cases = {
        {}, {"-q"}, {"a.sc", "-z5"}, {"-", "a.sc"}, {"-X100", "a.sc"}, {"-?"}};
    for (const auto& args : cases) {
        EXPECT_EQ(Process(args).action, CommandLineAction::Usage) << testing::PrintToString(args);
    }
}

TEST(CheckSettingsTest, RefusesWhatCannotBeRun) {
    // One character over the limit and exactly at it, so that both sides of the boundary are
    // tried.
    const std::string longName(256, 'n');
    const std::string longest(255, 'n');
    struct Case {
        std::vector<std::string> args;
        std::string refusal;  // empty: accepted
    };
    // Each refused case has a single fault, so its text does not depend on the order of the
    // checks. "-a-1e400" is beyond the double range and becomes minus infinity, while 1e300 is
    // still finite. "-j0" is refused because the parser turned it into -1; the 0 threads left
    // without -j are accepted.
    const Case cases[] = {
        {{"a.sc"}, ""},
        {{longest}, ""},
        {{"a.sc", "-x1", "-y1"}, ""},
        {{"a.sc", "-x32767", "-y32767"}, ""},
        // A name too long is shown by its first 255 characters.
        {{longName}, "The scene file name is longer than 255 characters: '" + longest + "...'.\n"},
        {{"a.sc", "-o" + longName},
         "The output file name is longer than 255 characters: '" + longest + "...'.\n"},
        {{"a.sc", "-anan"}, "The aspect ratio (-a) must be a finite number.\n"},
        {{"a.sc", "-a-1e400"}, "The aspect ratio (-a) must be a finite number.\n"},
        {{"a.sc", "-a1e300"}, ""},
        {{"a.sc", "-o" + longest}, ""},
        {{"a.sc", "-x0"}, "Picture size 0 x 200: width and height must be 1 to 32767.\n"},
        {{"a.sc", "-y32768"}, "Picture size 320 x 32768: width and height must be 1 to 32767.\n"},
        {{"a.sc", "-x-4"}, "Picture size -4 x 200: width and height must be 1 to 32767.\n"},
        {{"a.sc", "-j0"}, "The thread count (-j) must be a number of 1 or more.\n"},
        {{"a.sc", "-s1"}, ""},
        {{"a.sc", "-s16"}, ""},
        {{"a.sc", "-s0"}, "The antialiasing (-s) must be a number of 1 to 16.\n"},
        {{"a.sc", "-s17"}, "The antialiasing (-s) must be a number of 1 to 16.\n"},
        {{"a.sc", "-s-2"}, "The antialiasing (-s) must be a number of 1 to 16.\n"},
        {{"a.sc", "-c"}, "Continuing (-c) needs the picture file to continue (-o).\n"},
        {{"a.sc", "-c", "-op.tga"}, ""},
    };
    for (const Case& c : cases) {
        // The list is cut to 80 characters because the cases with long names would flood the
        // failure message.
        EXPECT_EQ(CheckSettings(Process(c.args).settings), c.refusal)
            << testing::PrintToString(c.args).substr(0, 80);
    }
}

}  // namespace
