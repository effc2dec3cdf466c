#include "scene_tool/scene_tool.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <regex>
#include <vector>

#include "testing/file_bytes.h"
#include "testing/file_limit.h"
#include "testing/paths.h"
#include "testing/run_program.h"
#include "testing/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// The result of one run in process: the exit status and everything written to each stream.
struct ToolRun {
    int status;
    std::string out;
    std::string err;
};

// Takes over the stream: it is closed here, so each one can be read only once. The rewind is
// needed because the tool leaves the position at the end of what it wrote.
std::string Contents(std::FILE* file) {
    std::rewind(file);
    std::string text;
    // c is an int so that a byte of 255 is not taken for EOF.
    for (int c; (c = std::fgetc(file)) != EOF;) text.push_back(static_cast<char>(c));
    std::fclose(file);
    return text;
}

// in: the input stream, which the run may read ("-").
ToolRun Tool(std::vector<std::string> args, std::FILE* in = stdin) {
    args.insert(args.begin(), "lumo-scene");
    std::vector<const char*> argv;
    for (const std::string& a : args) argv.push_back(a.c_str());
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    const int status = RunSceneTool(static_cast<int>(argv.size()), argv.data(), out, err, in);
    return {status, Contents(out), Contents(err)};
}

// The tool reading the bytes from a pipe, as from a program before it in a shell pipeline
// (a stream that cannot seek, which the binary reader must not need).
ToolRun ToolOnPipe(const std::vector<std::string>& args, const std::string& bytes) {
    int ends[2];
    EXPECT_EQ(pipe(ends), 0);
    EXPECT_EQ(write(ends[1], bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    close(ends[1]);
    std::FILE* in = fdopen(ends[0], "rb");
    ToolRun run = Tool(args, in);
    std::fclose(in);
    return run;
}

// The framework builds a new fixture for each test, so dir_ is never shared between two tests.
class SceneToolTest : public testing::Test {
  protected:
    std::string Path(const std::string& name) const { return dir_.Path(name); }
    // Returns the full path, so a call can stand directly among the tool's arguments.
    std::string Put(const std::string& name, const std::string& text) const {
        EXPECT_TRUE(lumo_test::WriteBytes(Path(name), lumo_test::Bytes(text.begin(), text.end())));
        return Path(name);
    }
    static std::string Get(const std::string& path) {
        const lumo_test::Bytes bytes = lumo_test::ReadBytes(path);
        return std::string(bytes.begin(), bytes.end());
    }

    lumo_test::TempDir dir_;
};

// Each kind of file: text to binary to text gives the text back, the binary form has the
// size of its records, and check counts what the file holds.
TEST_F(SceneToolTest, EveryKindConvertsBothWaysAndIsCounted) {
    // The texts must be spelt just as the tool writes them, since they are compared whole after
    // the round trip. The sizes add up records: 74 for the scene, 118 for an object or light, 90
    // for a quadric block, 232 for a layer and 50 for a stop. In the first case five objects and
    // lights, one block and four layers with a stop each give 74 + 590 + 90 + 1128 = 1882. A
    // record without a textures key gets one layer with one stop, while an empty list gives none,
    // so the tube adds no layer.
    const struct {
        const char* text;
        const char* extension;  // a binary file's name tells its kind
        std::size_t binarySize;
        const char* counts;
    } cases[] = {
        {"objects:\n"
         "  - type: sphere\n"
         "    operands:\n"
         "      - {type: plane, link: and-not}\n"
         "      - {type: quadric, link: and}\n"
         "  - {type: tube, textures: []}\n"
         "lights:\n"
         "  - {type: light, position: [1, 2, 3]}\n",
         ".sc", 74 + 5 * 118 + 90 + 4 * (232 + 50), "objects 4, lights 1, layers 4, stops 4"},
        {"object:\n"
         "  type: sphere\n"
         "  textures:\n"
         "    - {function: Wood}\n"
         "    - {function: Chess, colours: []}\n"
         "  linked:\n"
         "    - {type: sphere}\n",
         ".ob", 2 * 118 + 3 * 232 + 2 * 50, "objects 2, lights 0, layers 3, stops 2"},
        {"textures:\n"
         "  - function: Noise\n"
         "    distortion: {kind: turbulence, depth: 8}\n"
         "    colours:\n"
         "      - {at: 0}\n"
         "      - {at: 1, colour: [0, 0, 0]}\n",
         ".tx", 232 + 2 * 50, "objects 0, lights 0, layers 1, stops 2"},
        {"colours: [{at: 0.25, colour: [1, 2, 3], transparency: 4}]\n", ".co", 50,
         "objects 0, lights 0, layers 0, stops 1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const std::string in = Put("in.yaml", c.text);
        // The extension tells nothing here, so the kind written has to come from the input. The
        // file is renamed before it is read back, as reading a binary file depends on the name.
        const std::string binary = Path("out.bin");
        ToolRun run = Tool({"binary", in, binary});
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(Get(binary).size(), c.binarySize);
        const std::string named = Path(std::string("out") + c.extension);
        fs::rename(binary, named);
        run = Tool({"text", named});
        ASSERT_EQ(run.status, 0) << run.err;
        // Equality of the whole text also covers the order of the lists, which the tool turns
        // before it writes binary.
        EXPECT_EQ(run.out, c.text);
        run = Tool({"check", named});
        EXPECT_EQ(run.out, named + ": " + c.counts + "\n");
        // The text form must give the same counts as the binary one.
        run = Tool({"check", in});
        EXPECT_EQ(run.out, in + ": " + c.counts + "\n");
        fs::remove(named);
    }
}

TEST_F(SceneToolTest, RefusalsEndWith255AndLeaveNoFile) {
    const std::string bad = Put("bad.yaml", "objects:\n  - {type: sphere, size: [1, 2]}\n");
    const std::string out = Path("out.sc");
    ToolRun run = Tool({"binary", bad, out});
    EXPECT_EQ(run.status, 255);
    EXPECT_EQ(run.err, bad + ":2:26: 'size' needs three numbers, not 2\n");
    EXPECT_FALSE(fs::exists(out));

    run = Tool({"check", Path("missing.sc")});
    EXPECT_EQ(run.status, 255);
    EXPECT_EQ(run.err, "Could not open '" + Path("missing.sc") + "': No such file or directory.\n");

    run = Tool({"text", Put("short.sc", std::string(20, '\0'))});
    EXPECT_EQ(run.status, 255);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err,
              "'" + Path("short.sc") +
                  "' is damaged or not a scene file: it ends inside a record at byte 0.\n");

    run = Tool({"binary", Put("good.yaml", "{}"), Path("no/such/folder/out.sc")});
    EXPECT_EQ(run.status, 255);
    EXPECT_EQ(run.err, "Could not create '" + Path("no/such/folder/out.sc") +
                           "': No such file or directory.\n");

    run = Tool({"convert", bad});
    EXPECT_EQ(run.status, 255);
    EXPECT_NE(run.err.find("usage: lumo-scene text IN"), std::string::npos);
    run = Tool({});
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.out.find("lumo-scene binary IN OUT"), std::string::npos);
}

// "-" is the input stream for every command and the output stream for binary: what comes
// through the streams is what comes through files, text or binary, and a fault in the stream
// is told with the name "standard input".
TEST_F(SceneToolTest, DashReadsStandardInputAndWritesStandardOutput) {
    const std::string text = "objects: [{type: sphere}, {type: tube}]\nlights: [{type: light}]\n";
    const std::string twin = Path("twin.sc");
    ASSERT_EQ(Tool({"binary", Put("in.yaml", text), twin}).status, 0);
    const std::string binary = Get(twin);

    ToolRun run = ToolOnPipe({"binary", "-", Path("piped.sc")}, text);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(Get(Path("piped.sc")) == binary);
    run = ToolOnPipe({"binary", "-", "-"}, binary);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(run.out == binary);
    EXPECT_EQ(run.err, "");
    run = ToolOnPipe({"text", "-"}, binary);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, Tool({"text", twin}).out);
    run = ToolOnPipe({"check", "-"}, text);
    EXPECT_EQ(run.out, "standard input: objects 2, lights 1, layers 3, stops 3\n");

    run = ToolOnPipe({"check", "-"}, "objects:\n  - {type: sphere, size: [1, 2]}\n");
    EXPECT_EQ(run.status, 255);
    EXPECT_EQ(run.err, "standard input:2:26: 'size' needs three numbers, not 2\n");
    run = ToolOnPipe({"text", "-"}, std::string(20, '\0'));
    EXPECT_EQ(run.status, 255);
    EXPECT_EQ(run.err,
              "'standard input' is damaged or not a scene file: it ends inside a record at byte "
              "0.\n");
    // A file of that name is still a file when given with a folder.
    Put("-", text);
    EXPECT_EQ(Tool({"check", Path("-")}).out,
              Path("-") + ": objects 2, lights 1, layers 3, stops 3\n");
}

// --help prints the usage on standard output with status 0, as no arguments do; --version one
// line; a failure to open names the reason.
TEST_F(SceneToolTest, HelpVersionAndTheReasonOfAFailedOpen) {
    const ToolRun none = Tool({});
    const ToolRun help = Tool({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.err, "");
    EXPECT_EQ(help.out, none.out);
    EXPECT_NE(help.out.find("lumo-scene --help | --version\n"), std::string::npos);
    const ToolRun version = Tool({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_TRUE(std::regex_match(version.out, std::regex("lumo-scene [0-9]+\\.[0-9]+\\.[0-9]+\n")))
        << version.out;
    EXPECT_EQ(Tool({"--version", "x"}).status, 255);

    // A file the user may not read (checked as an ordinary user's, even for the superuser).
    const std::string locked = Put("locked.yaml", "{}");
    fs::permissions(locked, fs::perms::none);
    ToolRun run;
    {
        const lumo_test::OrdinaryUserFiles ordinary;
        run = Tool({"check", locked});
    }
    EXPECT_EQ(run.status, 255);
    EXPECT_EQ(run.err, "Could not open '" + locked + "': Permission denied.\n");
}

// What the documents promise of the reader: a .json file is read as YAML's flow syntax (a
// trailing comma, a key without quotes, a comment), and a colour or transparency outside 0 to
// 255 is kept as it is, through both forms.
TEST_F(SceneToolTest, JsonIsReadAsFlowYamlAndColoursKeepAnyValue) {
    const std::string loose = Put("loose.json",
                                  "{objects: [\n"
                                  "  # the only object\n"
                                  "  {\"type\": \"sphere\", size: [1, 2, 3,],\n"
                                  "   textures: [{colours: [{colour: [300, -5, 1e6], "
                                  "transparency: -20,},],},],},\n"
                                  "],}\n");
    const ToolRun run = Tool({"text", loose});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string text =
        "objects:\n"
        "  - type: sphere\n"
        "    size: [1, 2, 3]\n"
        "    textures:\n"
        "      - {colours: [{colour: [300, -5, 1e+06], transparency: -20}]}\n";
    EXPECT_EQ(run.out, text);
    ASSERT_EQ(Tool({"binary", Put("strict.yaml", text), Path("twin.sc")}).status, 0);
    EXPECT_EQ(Tool({"text", Path("twin.sc")}).out, text);
}

// The built program, for the tests that need a process of its own.
const std::string LUMO_SCENE = lumo_test::BinaryPath("scene_tool/lumo-scene");

// The binary form never goes over its own input nor under a text name: such an output is
// refused before anything is written, and the input keeps its bytes.
TEST_F(SceneToolTest, BinaryRefusesItsInputAndTextNamesAsOutput) {
    const std::string text = "objects: [{type: sphere}]\n";
    const std::string in = Put("s.yaml", text);
    std::filesystem::create_symlink(in, Path("link.sc"));
    const std::string isInput = "' is the input file.\n";
    const std::string textName =
        "' has a text name (.yaml, .yml, .json): the binary form needs another one, such as "
        ".sc.\n";
    const struct {
        std::string out;
        std::string err;
    } cases[] = {
        {in, "The output file '" + in + isInput},
        {Path("./s.yaml"), "The output file '" + Path("./s.yaml") + isInput},
        {Path("link.sc"), "The output file '" + Path("link.sc") + isInput},
        {Path("new.yaml"), "The output file '" + Path("new.yaml") + textName},
        {Path("new.YML"), "The output file '" + Path("new.YML") + textName},
        {Path("new.json"), "The output file '" + Path("new.json") + textName},
    };
    for (const auto& c : cases) {
        const lumo_test::Finished run = lumo_test::RunProgram({LUMO_SCENE, "binary", in, c.out});
        EXPECT_EQ(run.status, 255) << c.out;
        EXPECT_EQ(run.err, c.err);
        EXPECT_EQ(Get(in), text);
    }
    EXPECT_EQ(lumo_test::FolderNames(dir_.path()), (std::vector<std::string>{"link.sc", "s.yaml"}));
    const lumo_test::Finished run = lumo_test::RunProgram({LUMO_SCENE, "binary", in, Path("s.sc")});
    EXPECT_EQ(run.status, 0) << run.err;
}

// A disk that fills up at any byte of the binary file: lumo-scene says so and the file it was
// to replace keeps every byte, with no temporary file beside it; with room enough it is
// replaced.
TEST_F(SceneToolTest, AFailedConversionLeavesTheFileItWasToReplace) {
    const std::string in = Put("in.yaml", "objects: [{type: sphere}]\n");
    const std::string out = Put("out.sc", "the old file's bytes");
    // One scene, one sphere and the layer and stop it gets by default: 474 bytes.
    const std::size_t size = 74 + 118 + 232 + 50;
    lumo_test::RunOptions disk;
    // Limits 0 to 473 each leave at least one byte unwritten. The old file is never put back
    // between runs, so each run also relies on the one before having left it alone.
    for (long limit = 0; limit < static_cast<long>(size); ++limit) {
        disk.fileLimit = limit;
        const lumo_test::Finished run =
            lumo_test::RunProgram({LUMO_SCENE, "binary", in, out}, disk);
        ASSERT_EQ(run.status, 255) << limit;
        // The count is the full 474 at every limit; it does not tell where the disk filled up.
        ASSERT_EQ(run.err, "Could not write '" + out + "': the write failed after " +
                               std::to_string(size) + " bytes.\n");
        ASSERT_EQ(Get(out), "the old file's bytes") << limit;
        ASSERT_EQ(lumo_test::FolderNames(dir_.path()),
                  (std::vector<std::string>{"in.yaml", "out.sc"}));
    }
    // A limit of exactly 474 is enough, which fixes the border between failure and success.
    disk.fileLimit = static_cast<long>(size);
    const lumo_test::Finished run = lumo_test::RunProgram({LUMO_SCENE, "binary", in, out}, disk);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(Get(out).size(), size);
}

// A scene written by hand renders in lumo the same bytes as its binary twin from lumo-scene:
// order, booleans, layers, distortion and lights all arrive alike.
TEST_F(SceneToolTest, TextSceneRendersTheBytesOfItsBinaryTwin) {
    // Three objects and three lights of differing places and colours, so a list that arrived
    // reversed could change the picture.
    const std::string text = Put("hand.yaml",
                                 "camera: {position: [0, 10, -100], rotation: [5, 0, 0]}\n"
                                 "aspect: 1\n"
                                 "objects:\n"
                                 "  - type: plane\n"
                                 "    position: [0, -15, 0]\n"
                                 "    textures:\n"
                                 "      - function: Chess\n"
                                 "        size: [10, 10, 10]\n"
                                 "        colours: [{at: 0, colour: [40, 40, 60]}, {at: 1}]\n"
                                 "  - type: sphere\n"
                                 "    position: [0, 0, 20]\n"
                                 "    size: [15, 15, 15]\n"
                                 "    textures:\n"
                                 "      - function: Wood\n"
                                 "        distortion: {kind: turbulence, factor: 0.2}\n"
                                 "        colours: [{at: 0, colour: [120, 60, 20]}, {at: 1}]\n"
                                 "    operands: [{type: sphere, link: and-not, position: [-8, 8, "
                                 "8], size: [9, 9, 9]}]\n"
                                 "  - {type: sphere, position: [25, -5, 0], size: [8, 8, 8]}\n"
                                 "lights:\n"
                                 "  - {type: light, position: [-50, 80, -60], textures: "
                                 "[{colours: [{colour: [170, 160, 150]}]}]}\n"
                                 "  - {type: light, position: [60, 20, -40], textures: "
                                 "[{colours: [{colour: [60, 50, 40]}]}]}\n"
                                 "  - {type: light, position: [0, 90, 10], textures: "
                                 "[{colours: [{colour: [30, 30, 60]}]}]}\n");
    const std::string twin = Path("twin.sc");
    ASSERT_EQ(lumo_test::RunProgram({LUMO_SCENE, "binary", text, twin}).status, 0);
    // Both pictures use the same size, so only the form of the scene differs between the two runs.
    const lumo_test::Finished fromText =
        lumo_test::RunLumo({text, "-x96", "-y72", "-o" + Path("text.tga")});
    ASSERT_EQ(fromText.status, 0) << fromText.out;
    ASSERT_EQ(lumo_test::RunLumo({twin, "-x96", "-y72", "-o" + Path("twin.tga")}).status, 0);
    const std::string picture = Get(Path("text.tga"));
    // An 18-byte TGA header and three bytes for each pixel: 18 + 96 * 72 * 3 = 20754.
    EXPECT_EQ(picture.size(), 18u + 96 * 72 * 3);
    // Compared with == to keep the bytes of two pictures out of a failure message.
    EXPECT_TRUE(picture == Get(Path("twin.tga")));
    // Not a picture of nothing: the scene shows more than the background.
    EXPECT_NE(picture.find_first_not_of('\0', 18), std::string::npos);
}

// lumo refuses a faulty text as a whole: the place of the fault, status 255, no picture.
TEST_F(SceneToolTest, LumoRefusesAFaultyTextBeforeTracing) {
    const std::string bad = Put("bad.yaml", "objects:\n  - {type: sphere, positon: [0, 0, 3]}\n");
    const std::string picture = Path("bad.tga");
    const lumo_test::Finished run = lumo_test::RunLumo({bad, "-x8", "-y8", "-o" + picture});
    EXPECT_EQ(run.status, 255);
    // Searched for rather than compared whole, as lumo may print more around it; the fault must
    // follow directly on the line that names the file.
    EXPECT_NE(run.out.find("Reading '" + bad + "'.\n" + bad +
                           ":2:20: unknown key 'positon' in an object; did you mean "
                           "'position'?\n"),
              std::string::npos)
        << run.out;
    EXPECT_FALSE(fs::exists(picture));
    // The converter reports the same fault in the same words, with nothing else on its error
    // stream.
    const lumo_test::Finished check = lumo_test::RunProgram({LUMO_SCENE, "check", bad});
    EXPECT_EQ(check.status, 255);
    EXPECT_EQ(check.err, bad +
                             ":2:20: unknown key 'positon' in an object; did you mean "
                             "'position'?\n");
}

}  // namespace
