// The lumo executable's console text and exit statuses.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <regex>
#include <string>
#include <vector>

#include "core/scene/record_list.h"
#include "core/scene/scene_file.h"
#include "dos/dos_test_support.h"
#include "dos/usage.h"
#include "render/scene_hash.h"
#include "render/scene_input.h"
#include "render/texts.h"
#include "testing/child_process.h"
#include "testing/file_limit.h"

namespace lumo_test {
namespace {

// Joins the usage table the way RunLumo prints it, up to the null pointer that ends it, so the
// comparison of whole outputs follows the table when its lines change.
std::string Usage() {
    std::string text;
    for (const char* const* line = USAGE_LINES; *line != nullptr; ++line) {
        text += *line;
    }
    return text;
}

// A string object, so that the tests can search it and join it to other text with +.
const std::string BANNER_TEXT = BANNER;

TEST(LumoRunTest, BannerComesFirstAndCreditsWithAnEmptyLine) {
    // rfind with position 0 can match only at the very start, which makes this a test of how the
    // banner begins.
    ASSERT_EQ(BANNER_TEXT.rfind("\x1b[1;44m     Lumo     \x1b[0m", 0), 0u);
    ASSERT_GE(BANNER_TEXT.size(), 2u);
    EXPECT_EQ(BANNER_TEXT.substr(BANNER_TEXT.size() - 2), "\n\n");
    EXPECT_GT(BANNER_TEXT.find("Lumo team"), BANNER_TEXT.find("\x1b[0m"));
}

TEST(LumoRunTest, UsageLinesAsWrittenWithTheNewLinesAfterTheFileLine) {
    const std::string usage = Usage();
    const std::string start =
        "USAGE: Lumo Filename {-x} {-y} {-d} {-a} {-oFile} \n"
        "   -xnnn -ynnn Width and Height\n"
        "   -an.nnn     Aspect ratio\n"
        "   -d          Dislplay picture\n"
        "   -ofname     Save as TGA file 'fname'\n"
        "   -jn         Threads (default: all cores)\n"
        "   -sn         Antialiasing: n x n rays per pixel, 1 to 16 (default: 1)\n"
        "   -c          Continue the stopped picture in the -o file\n"
        "\nTrouble, suggestions etc.: Contact us via EMail or the World Wide Web !\n";
    // Only the beginning is compared word for word; the contact lines after it may change, but
    // some must be there.
    EXPECT_EQ(usage.substr(0, start.size()), start);
    EXPECT_GT(usage.size(), start.size()) << "contact lines follow";
}

// Comparing the whole output shows that usage ends the run before a scene is opened: "scene.sc"
// need not exist, and an option lumo does not take leads here even behind good ones, as -w behind
// -x5.
TEST(LumoRunTest, UsageCasesPrintBannerAndUsageAndEndWithStatusZero) {
    const std::vector<std::vector<std::string>> cases = {
        {}, {"-q"}, {"scene.sc", "-k"}, {"-"}, {"-oa.tga", "-x5", "-w"}};
    for (const auto& args : cases) {
        const Finished run = RunLumo(args);
        SCOPED_TRACE(testing::PrintToString(args));
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.out, BANNER_TEXT + Usage());
    }
}

// What a run prints, with the time digits (which depend on the clock) as a pattern.
void ExpectRunText(const std::string& out, const std::string& before, const std::string& after) {
    // An output shorter than the expected text fails here and leaves the helper; the substr below
    // would otherwise start past the end and throw.
    ASSERT_EQ(out.substr(0, before.size()), before);
    const std::string rest = out.substr(before.size());
    // regex_match must take the whole rest, so text printed after the time line fails as well.
    EXPECT_TRUE(std::regex_match(rest, std::regex(after))) << testing::PrintToString(rest);
}

TEST(LumoRunTest, EmptySceneRunPrintsEveryMessageInOrder) {
    TempDir dir;
    WriteEmptyScene(dir.Path("e.sc"));
    const std::string name = dir.Path("e.sc");
    const Finished run = RunLumo({name, "-x2", "-y3"});
    EXPECT_EQ(run.status, 0);
    // The empty scene turns the spinner once, hence the single "|\r". Each progress line ends in a
    // carriage return, so the next one overwrites it, and the newline before "Time:" leaves the
    // last one standing. The pattern leaves room for a run of up to nine seconds.
    ExpectRunText(run.out,
                  BANNER_TEXT + "Reading '" + name + "'.\n|\rOK.\n2 x 3 -> NIL\n" +
                      "Line 1 of 3.\rLine 2 of 3.\rLine 3 of 3.\r",
                  "\nTime: 00:00:0[0-9]\n");
}

TEST(LumoRunTest, SizeLineNamesTheOutputFile) {
    TempDir dir;
    WriteEmptyScene(dir.Path("e.sc"));
    const Finished run = RunLumo({dir.Path("e.sc"), "-x4", "-y2", "-o" + dir.Path("o.tga")});
    EXPECT_EQ(run.status, 0);
    // The neighbouring lines are part of the text searched for, so nothing else may be printed
    // between OK., the size line and the first progress line.
    EXPECT_NE(run.out.find("OK.\n4 x 2 -> " + dir.Path("o.tga") + "\nLine 1 of 2.\r"),
              std::string::npos);
}

// The size line shows what the command line left: the argument nearest the program name wins.
TEST(LumoRunTest, ArgumentsNearestTheProgramNameWin) {
    TempDir dir;
    WriteEmptyScene(dir.Path("e.sc"));
    const std::string e = dir.Path("e.sc");
    const std::string first = dir.Path("first.tga");
    const std::string second = dir.Path("second.tga");
    struct Case {
        std::vector<std::string> args;
        std::string reading;   // the scene file read
        std::string sizeLine;  // without its newline
    };
    // With -x3 before -x5 the width is 3. The cases also show that a losing argument does no harm:
    // missing.sc is not opened, and the -j0 behind -j3 does not end the run, though -j0 alone is
    // refused with status 255.
    const Case cases[] = {
        {{e, "-x3", "-x5", "-y2"}, e, "3 x 2 -> NIL"},
        {{"-y4", e, "-y9", "-x3"}, e, "3 x 4 -> NIL"},
        {{e, dir.Path("missing.sc"), "-x2", "-y2"}, e, "2 x 2 -> NIL"},
        {{"-o" + first, "-x2", "-y1", e, "-o" + second}, e, "2 x 1 -> " + first},
        {{"-a0", e, "-x1", "-y1", "-a1"}, e, "1 x 1 -> NIL"},
        {{"-j3", "-x4", "-y3", e, "-j1", "-j0"}, e, "4 x 3 -> NIL"},
    };
    for (const Case& c : cases) {
        const Finished run = RunLumo(c.args);
        SCOPED_TRACE(testing::PrintToString(c.args));
        EXPECT_EQ(run.status, 0);
        EXPECT_NE(run.out.find("Reading '" + c.reading + "'.\n"), std::string::npos) << run.out;
        EXPECT_NE(run.out.find("OK.\n" + c.sizeLine + "\n"), std::string::npos) << run.out;
    }
    // The picture of the first -o is 2 x 1: 18 header bytes and 3 bytes for each of 2 pixels, 24
    // in all.
    EXPECT_EQ(ReadBytes(first).size(), 18u + 3 * 2);
    EXPECT_TRUE(ReadBytes(second).empty()) << "the later -o is not used";
}

// The number of records the scene file holds: every one the reader obtains stays live.
int RecordsIn(const std::string& path) {
    HeapAllocator alloc;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        return -1;
    }
    SceneFileError error;
    SCENE* scene = ReadScene(alloc, file, &error);
    std::fclose(file);
    // Counted before ReleaseScene gives the records back. A scene that could not be read counts as
    // -1, so the caller's check for more than 4 records fails on it too.
    const int records = scene != nullptr ? alloc.live() : -1;
    ReleaseScene(alloc, scene);
    return records;
}

TEST(LumoRunTest, SpinnerTurnsOncePerRecord) {
    const std::string demo = SamplePath("demo.sc");
    const int records = RecordsIn(demo);
    ASSERT_GT(records, 4) << "the spinner goes round at least once";
    struct Case {
        std::string locale;
        std::string line;  // the third spinner character
    };
    // The third character is three bytes in the UTF-8 locale and a single byte in the C locale, so
    // lumo is run once under each.
    const Case cases[] = {{"C.UTF-8", "\xE2\x94\x80"}, {"C", "\xC4"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale);
        // The turn starts again after four records: a scene of six would print |, /, the line, \,
        // | and /, each followed by a carriage return.
        const std::string turn[4] = {"|", "/", c.line, "\\"};
        std::string spun;
        for (int n = 0; n < records; ++n) {
            spun += turn[n % 4] + "\r";
        }
        const Finished run = RunLumo({demo, "-x2", "-y2"}, c.locale);
        ASSERT_EQ(run.status, 0);
        // The spinner text stands between the reading line and OK., so one turn too many or too
        // few breaks the match.
        EXPECT_NE(run.out.find("Reading '" + demo + "'.\n" + spun + "OK.\n"), std::string::npos)
            << testing::PrintToString(run.out.substr(0, 400));
    }
}

TEST(LumoRunTest, FailuresSayWhyAndEndWithStatus255BeforeTracing) {
    TempDir dir;
    WriteEmptyScene(dir.Path("e.sc"));
    const std::vector<unsigned char> demo = ReadBytes(SamplePath("demo.sc"));
    // Needed before the cut: in a shorter file begin() + 200 would lie past the end, and in one of
    // exactly 200 bytes nothing would be cut off.
    ASSERT_GT(demo.size(), 200u);
    WriteBytes(dir.Path("cut.sc"), std::vector<unsigned char>(demo.begin(), demo.begin() + 200));
    const std::string e = dir.Path("e.sc");
    const std::string longName(300, 'n');
    struct Case {
        std::vector<std::string> args;
        std::string says;
    };
    // Each text is only a part of the output. The "2 -> " before "Could not create ''" is the end
    // of the size line "2 x 2 -> ", so an empty output name gets as far as creating the picture.
    // /dev/full can be opened but takes no byte. A name of 300 characters is shown by its first
    // 255 and three dots. 1e400 is beyond the range of a double and so counts as not finite.
    const Case cases[] = {
        {{dir.Path("missing.sc")}, "Could not open '" + dir.Path("missing.sc") + "'.\n"},
        {{"-x8"}, "Could not open ''.\n"},
        {{dir.Path("cut.sc")},
         "'" + dir.Path("cut.sc") +
             "' is damaged or not a scene file: it ends inside a record at byte 192.\n"},
        {{e, "-o"}, "2 -> \nCould not create ''.\n"},
        {{e, "-o" + dir.Path("no/folder/p.tga")},
         "Could not create '" + dir.Path("no/folder/p.tga") + "'.\n"},
        {{e, "-o/dev/full"}, "Could not write '/dev/full'.\n"},
        {{e, "-o" + e}, "The output file '" + e + "' is the scene file.\n"},
        {{longName},
         "The scene file name is longer than 255 characters: '" + longName.substr(0, 255) +
             "...'.\n"},
        {{e, "-o" + longName},
         "The output file name is longer than 255 characters: '" + longName.substr(0, 255) +
             "...'.\n"},
        {{e, "-x0"}, "Picture size 0 x 2: width and height must be 1 to 32767.\n"},
        {{e, "-y40000"}, "Picture size 2 x 40000: width and height must be 1 to 32767.\n"},
        {{e, "-j0"}, "The thread count (-j) must be a number of 1 or more.\n"},
        {{e, "-anan"}, "The aspect ratio (-a) must be a finite number.\n"},
        {{e, "-ainf"}, "The aspect ratio (-a) must be a finite number.\n"},
        {{e, "-a1e400"}, "The aspect ratio (-a) must be a finite number.\n"},
        {{e, "-a-INFINITY"}, "The aspect ratio (-a) must be a finite number.\n"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = c.args;
        if (args[0] == e) {
            // The sizes can go last because the argument nearest the program name wins: a case's
            // own -x0 stays and only the height is filled in, which gives the "0 x 2" of its
            // message.
            args.push_back("-y2");  // small, in case a check failed to stop the run
            args.push_back("-x2");
        }
        const Finished run = RunLumo(args);
        SCOPED_TRACE(testing::PrintToString(args).substr(0, 120));
        EXPECT_EQ(run.status, 255);
        EXPECT_NE(run.out.find(c.says), std::string::npos) << run.out;
        // Holds for /dev/full too: its write error ends the run before a finished line is
        // reported.
        EXPECT_EQ(run.out.find("Line "), std::string::npos) << "nothing is traced";
        EXPECT_EQ(run.out.find("Time:"), std::string::npos);
    }
    // The empty scene is 74 bytes long. The case that names the scene as its own output would have
    // truncated it by creating the picture.
    EXPECT_EQ(ReadBytes(e).size(), 74u) << "the scene file is left as it was";
}

TEST(LumoRunTest, WriteFailingInTheMiddleIsReportedWithStatus255) {
    TempDir dir;
    const std::string picture = dir.Path("p.tga");
    // 64 x 64 pixels need 12,306 bytes; the disk takes 5,000.
    const Finished run =
        RunLumoWithFileLimit({SamplePath("demo.sc"), "-x64", "-y64", "-o" + picture}, 5000);
    EXPECT_EQ(run.status, 255);
    EXPECT_NE(run.out.find("Line 1 of 64.\r"), std::string::npos) << "tracing had begun";
    EXPECT_NE(run.out.find("\nCould not write '" + picture + "'.\n"), std::string::npos);
    EXPECT_EQ(run.out.find("Line 64 of 64."), std::string::npos) << "the run stopped";
    EXPECT_EQ(run.out.find("Time:"), std::string::npos);
}

// A disk that fills up before the first row is on it (at any byte of the header or that row):
// the run fails and the picture it was to replace keeps every byte, with no temporary file
// beside it. Later the new picture has taken the name: a failed run leaves its whole rows,
// never a file of a complete picture's length, and -c finishes it to the uninterrupted picture.
TEST(LumoRunTest, ARunFailingBeforeItsFirstRowLeavesThePictureItWasToReplace) {
    TempDir dir;
    const std::string picture = dir.Path("p.tga");
    const std::vector<std::string> args = {SamplePath("demo.sc"), "-x8", "-y4", "-o" + picture};
    // The picture to be replaced is 6 x 3, 18 + 54 = 72 bytes, so it cannot be mistaken for the
    // new one of 8 x 4, 18 + 96 = 114 bytes.
    ASSERT_EQ(RunLumo({SamplePath("demo.sc"), "-x6", "-y3", "-o" + picture}).status, 0);
    const Bytes old = ReadBytes(picture);
    ASSERT_EQ(old.size(), TgaBytes(6, 3));
    const long firstRow = 18 + 8 * 3;
    // firstRow is 18 + 24 = 42, so the limits 0 to 41 stop the writing once at each byte of the
    // header and the first row.
    for (long limit = 0; limit < firstRow; ++limit) {
        const Finished run = RunLumoWithFileLimit(args, limit);
        ASSERT_EQ(run.status, 255) << limit;
        ASSERT_NE(run.out.find("Could not write '" + picture + "'."), std::string::npos) << run.out;
        ASSERT_EQ(ReadBytes(picture), old) << limit;
        ASSERT_EQ(FolderNames(dir.path()), std::vector<std::string>{"p.tga"}) << limit;
    }

    ASSERT_EQ(RunLumo(args).status, 0);
    const Bytes complete = ReadBytes(picture);
    ASSERT_EQ(complete.size(), TgaBytes(8, 4));
    // The limits are 42, the header and exactly one row; 72, two rows and 6 bytes of the third;
    // and 113, one byte short of the complete picture.
    for (long limit : {firstRow, firstRow + 30, static_cast<long>(complete.size()) - 1}) {
        // The round before left the complete new picture under this name, so the old one is put
        // back to have something different to replace.
        ASSERT_TRUE(WriteBytes(picture, old));
        const Finished run = RunLumoWithFileLimit(args, limit);
        EXPECT_EQ(run.status, 255) << limit;
        const Bytes left = ReadBytes(picture);
        EXPECT_EQ(left.size(), static_cast<std::size_t>(limit)) << "never a complete length";
        // At the limit of 72 the file left is just as long as the old picture, so only its
        // contents show that the new one has taken the name.
        EXPECT_TRUE(std::equal(left.begin(), left.end(), complete.begin()));
        // The same arguments with -c and without the limit. Of the 72 bytes, two rows count as
        // finished and the 6 bytes of the third are traced anew.
        const Finished continued = RunLumo({args[0], args[1], args[2], args[3], "-c"});
        EXPECT_EQ(continued.status, 0) << continued.out;
        EXPECT_EQ(ReadBytes(picture), complete) << limit;
        EXPECT_EQ(FolderNames(dir.path()), std::vector<std::string>{"p.tga"});
    }
}

// A picture that may be written in a folder that takes no new file is not replaced and not
// written at all (a failure at its first row would lose it): the run says why before tracing.
TEST(LumoRunTest, APictureInAFolderThatTakesNoNewFileIsLeftAlone) {
    TempDir dir;
    const std::string folder = dir.Path("readonly");
    ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
    const std::string picture = folder + "/p.tga";
    const Bytes old = {'o', 'l', 'd'};
    ASSERT_TRUE(WriteBytes(picture, old));
    // Anyone may write the picture itself; only the folder is closed. Without write permission on
    // a folder, no name can be added, renamed or removed in it.
    ASSERT_EQ(chmod(picture.c_str(), 0666), 0);
    ASSERT_EQ(chmod(folder.c_str(), 0555), 0);
    // The ordinary user has to pass through the folder above to reach the picture.
    ASSERT_EQ(chmod(dir.path().c_str(), 0755), 0);
    if (!OrdinaryUserMayOpen(folder) || !OrdinaryUserMayOpen(LumoPath()) ||
        !OrdinaryUserMayOpen(SamplePath("demo.sc"))) {
        // Write permission is given back on this way out too, since p.tga cannot be removed from a
        // folder with mode 0555.
        chmod(folder.c_str(), 0755);
        GTEST_SKIP() << "an ordinary user cannot reach " << folder << ", lumo or the samples";
    }
    // Run as an ordinary user, because root is not held back by permission bits and could make the
    // new file all the same.
    const Finished run = RunProgram(
        OrdinaryUserCommand({LumoPath(), SamplePath("demo.sc"), "-x4", "-y2", "-o" + picture}));
    chmod(folder.c_str(), 0755);
    EXPECT_EQ(run.status, 255) << run.out << run.err;
    EXPECT_NE(run.out.find("Could not write '" + picture +
                           "': its folder does not allow a new file to be made in it, so the file "
                           "was left as it was.\n"),
              std::string::npos)
        << run.out;
    EXPECT_EQ(run.out.find("Line "), std::string::npos) << "nothing is traced";
    EXPECT_EQ(ReadBytes(picture), old);
    EXPECT_EQ(FolderNames(folder), std::vector<std::string>{"p.tga"});
}

TEST(LumoRunTest, DisplayWithoutTerminalOrDesktopTracesWithoutProgressAndWaitsForNoKey) {
    TempDir dir;
    const std::string picture = dir.Path("p.tga");
    const Finished run = RunLumo({SamplePath("demo.sc"), "-x5", "-y4", "-d", "-o" + picture});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out.find("Line "), std::string::npos);
    // With -d the progress lines are left out, so the time line, which begins with a newline,
    // follows the size line directly. That the run ends at all shows that ReadKey did not wait
    // where no key can come.
    EXPECT_NE(run.out.find("5 x 4 -> " + picture + "\n\nTime: "), std::string::npos) << run.out;
    EXPECT_EQ(ReadBytes(picture).size(), 18u + 3 * 5 * 4);
}

// A scene on a device or a pipe that never ends is read as far as the reader takes it, and
// hashed on the way: the run goes on from there. A file's hash is of all its bytes, the ones
// after the scene too.
TEST(LumoRunTest, ASceneThatNeverEndsIsReadAsFarAsTheReaderTakesIt) {
    RunOptions limited;
    limited.cpuSeconds = 60;  // reading for ever ends here, with SIGXCPU
    const Finished zero = RunProgram(LumoCommand({"/dev/zero", "-x2", "-y2"}), limited);
    EXPECT_EQ(zero.signal, 0);
    EXPECT_EQ(zero.status, 0) << zero.out;
    EXPECT_NE(zero.out.find("Reading '/dev/zero'.\n"), std::string::npos) << zero.out;
    EXPECT_NE(zero.out.find("Time:"), std::string::npos) << zero.out;

    TempDir dir;
    WriteEmptyScene(dir.Path("e.sc"));
    Bytes longer = ReadBytes(dir.Path("e.sc"));
    // The added byte lies behind the scene, so both files hold the same records and differ only in
    // what is hashed.
    longer.push_back('x');
    WriteBytes(dir.Path("longer.sc"), longer);
    // The console gets a stream of its own, which keeps its messages out of the test's output; it
    // is closed only after the last read.
    std::FILE* out = std::tmpfile();
    Console console(out);
    HeapAllocator allocator;
    for (const char* name : {"e.sc", "longer.sc"}) {
        std::uint64_t hash = 0;
        SCENE* scene = ReadSceneFile(console, allocator, dir.Path(name), &hash);
        ASSERT_NE(scene, nullptr) << name;
        const Bytes bytes = ReadBytes(dir.Path(name));
        // The 74 bytes of e.sc are nine words and 2 single bytes, the 75 of longer.sc nine words
        // and 3, so both also pass through the byte-by-byte end of the hash.
        EXPECT_EQ(hash, HashBytes(bytes.data(), bytes.size())) << name;
        ReleaseScene(allocator, scene);
    }
    std::fclose(out);
}

TEST(LumoRunTest, TruncatedSceneIsNamedAndNeverReportedAsRead) {
    TempDir dir;
    const std::vector<unsigned char> demo = ReadBytes(SamplePath("demo.sc"));
    WriteBytes(dir.Path("cut.sc"), std::vector<unsigned char>(demo.begin(), demo.begin() + 100));
    const Finished run = RunLumo({dir.Path("cut.sc"), "-x2", "-y2"});
    EXPECT_EQ(run.status, 255);
    // The reading line is printed before the reader starts, so it is there even for a damaged
    // scene. OK. and the size line need a whole scene, so neither may follow.
    EXPECT_NE(run.out.find("Reading '" + dir.Path("cut.sc") + "'.\n"), std::string::npos);
    EXPECT_EQ(run.out.find("OK.\n"), std::string::npos);
    EXPECT_EQ(run.out.find(" -> NIL"), std::string::npos);
}

}  // namespace
}  // namespace lumo_test
