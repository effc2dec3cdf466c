// Pictures written by the lumo executable: their layout, their pixels, and the same bytes on
// every thread count.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "core/engine/noise.h"
#include "core/engine/trace.h"
#include "core/engine/vector.h"
#include "core/picture/colour_bytes.h"
#include "core/scene/record_list.h"
#include "core/scene/scene_defaults.h"
#include "core/scene/scene_file.h"
#include "dos/dos_test_support.h"

namespace lumo_test {
namespace {

// Reads a 16-bit number stored low byte first: the bytes 64, 1 give 64 + 256 = 320.
int Word(const std::vector<unsigned char>& bytes, std::size_t at) {
    return bytes[at] | bytes[at + 1] << 8;
}

// Renders and returns the file's bytes (empty when the run failed).
std::vector<unsigned char> Render(const TempDir& dir, const std::string& scene,
                                  std::vector<std::string> options, Finished* run = nullptr) {
    const std::string out = dir.Path("out.tga");
    // Removes the picture of an earlier call in the same folder, so a run that writes nothing
    // cannot pass with old bytes.
    std::remove(out.c_str());
    options.insert(options.begin(), scene);
    options.push_back("-o" + out);
    const Finished finished = RunLumo(options);
    if (run != nullptr) {
        *run = finished;
    }
    // The empty result makes the callers' size checks fail. Without such a check, two failed runs
    // would compare as equal.
    return finished.status == 0 ? ReadBytes(out) : std::vector<unsigned char>{};
}

TEST(LumoPictureTest, EverySizeGivesACompleteFile) {
    TempDir dir;
    struct Case {
        int w, h;
    };
    // One row, one column and one pixel are the smallest shapes, where halving the size gives 0. A
    // width of 256 has a low byte of 0, so it is read back right only if the high byte is stored
    // too.
    const Case cases[] = {{2, 1}, {1, 1}, {1, 2}, {3, 1}, {7, 5}, {256, 2}, {16, 9}};
    for (const Case& c : cases) {
        const std::vector<unsigned char> bytes =
            Render(dir, SamplePath("demo.sc"),
                   {"-x" + std::to_string(c.w), "-y" + std::to_string(c.h), "-j1"});
        SCOPED_TRACE(testing::Message() << c.w << " x " << c.h);
        ASSERT_EQ(bytes.size(), TgaBytes(c.w, c.h));
        // In the TGA header byte 2 is the image type, 2 for uncompressed true colour; the words at
        // 12 and 14 are width and height, byte 16 the bits per pixel. A descriptor of 0 in byte 17
        // puts the origin at the lower left, which fits rows stored bottom first.
        EXPECT_EQ(bytes[2], 2);
        EXPECT_EQ(Word(bytes, 12), c.w);
        EXPECT_EQ(Word(bytes, 14), c.h);
        EXPECT_EQ(bytes[16], 24);
        EXPECT_EQ(bytes[17], 0);
    }
}

TEST(LumoPictureTest, ProgressCountsEveryRowFromTheBottom) {
    TempDir dir;
    WriteEmptyScene(dir.Path("e.sc"));
    struct Case {
        int w, h;
    };
    const Case cases[] = {{320, 200}, {3, 3}, {3, 1}, {2, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << " x " << c.h);
        Finished run;
        Render(dir, dir.Path("e.sc"), {"-x" + std::to_string(c.w), "-y" + std::to_string(c.h)},
               &run);
        EXPECT_EQ(run.status, 0);
        std::string lines;
        for (int row = 1; row <= c.h; ++row) {
            lines += "Line " + std::to_string(row) + " of " + std::to_string(c.h) + ".\r";
        }
        // Searched as one piece from the size line to the time, so a missing, repeated or swapped
        // progress line, or any other text between them, makes the search fail.
        EXPECT_NE(run.out.find(std::to_string(c.w) + " x " + std::to_string(c.h) + " -> " +
                               dir.Path("out.tga") + "\n" + lines + "\nTime: "),
                  std::string::npos);
    }
}

// The pixel in column i of line j (0 = top) is the colour the engine traces at the offsets
// x = i - w/2, y = h/2 - j, stored bottom line first.
void ExpectEngineColours(const std::vector<unsigned char>& bytes, SCENE* scene, int w, int h,
                         double aspect) {
    // A failed ASSERT returns from this function only. It keeps the loops from reading past the
    // end of a short file, and the caller still goes on to release its scene.
    ASSERT_EQ(bytes.size(), TgaBytes(w, h));
    // The expected colours are traced in the test's own process, which shares no memory with the
    // executable, so the table has to be filled here as well.
    FillLattice();
    // The pixels start right behind the 18 header bytes.
    std::size_t at = 18;
    for (int j = h - 1; j >= 0; --j) {
        for (int i = 0; i < w; ++i, at += 3) {
            const RAY ray = CameraRay(i - w / 2, h / 2 - j, w, scene, aspect);
            // Turned into bytes by the engine's own conversion, so the comparison can be exact,
            // with no tolerance for rounding.
            const BGR expected = ColourToBGR(Trace(ray, 0, {scene}));
            EXPECT_EQ(bytes[at], expected.b) << "pixel " << i << ", " << j;
            EXPECT_EQ(bytes[at + 1], expected.g) << "pixel " << i << ", " << j;
            EXPECT_EQ(bytes[at + 2], expected.r) << "pixel " << i << ", " << j;
        }
    }
}

// Checked for an odd and an even size and both loops.
TEST(LumoPictureTest, PixelsAreTheEngineColoursAtTheirOffsets) {
    const std::string scenePath = SamplePath("demo.sc");
    HeapAllocator alloc;
    SCENE* scene = LoadScene(alloc, scenePath);
    // Checked before the scene is used, as the expected colours and the aspect ratio are read from
    // it.
    ASSERT_NE(scene, nullptr);

    TempDir dir;
    struct Case {
        int w, h;
        std::string aspect, threads;
        double aspectValue;  // 0: the scene's
    };
    // Each size runs once with one thread and once with several. The aspect is given twice, as the
    // option's text and as the number the expected rays need.
    const Case cases[] = {{7, 5, "-a0", "-j1", 0.0},
                          {7, 5, "-a0", "-j3", 0.0},
                          {6, 4, "-a1.5", "-j1", 1.5},
                          {6, 4, "-a1.5", "-j2", 1.5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << " x " << c.h << " " << c.threads);
        const std::vector<unsigned char> bytes =
            Render(dir, scenePath,
                   {"-x" + std::to_string(c.w), "-y" + std::to_string(c.h), c.aspect, c.threads});
        // An aspectValue of 0.0 stands for the scene's own ratio, just as -a0 does on the command
        // line.
        ExpectEngineColours(bytes, scene, c.w, c.h,
                            c.aspectValue != 0.0 ? c.aspectValue : scene->aspect);
    }
    ReleaseScene(alloc, scene);
}

// A glass ball of radius 20 (one stop, half transparent) around an opaque ball of radius 5,
// the camera at (0, 0, -100) and one white light at (far, far, -far).
void WriteGlassBallScene(const std::string& path, double far) {
    // The scene is built in memory, written to path and released again, so the caller gets nothing
    // but the file.
    HeapAllocator alloc;
    SCENE* scene = NewRecord<SCENE>(alloc);
    SetSceneDefaults(scene);
    scene->cam_pos = VECTOR{0.0, 0.0, -100.0};
    // Adds a sphere with one texture and one colour stop and returns the stop, so that the caller
    // can change its transparency. The position is left at its default for both balls, which
    // therefore share a centre.
    const auto ball = [&](double radius) {
        ED_OBJ* object = CreateInList<ED_OBJ>(alloc, &scene->objects, nullptr);
        SetObjectDefaults(object, TYPE_SPHERE);
        object->size = VECTOR{radius, radius, radius};
        TEX* tex = CreateInList<TEX>(alloc, &object->tex, nullptr);
        SetTexDefaults(tex);
        COL* col = CreateInList<COL>(alloc, &tex->cols, nullptr);
        SetColDefaults(col, 0.5);
        return col;
    };
    ball(20.0)->a = 128.0;
    ball(5.0);
    ED_OBJ* light = CreateInList<ED_OBJ>(alloc, &scene->lights, nullptr);
    SetObjectDefaults(light, TYPE_LIGHT);
    // The negative z puts the light on the camera's side of the balls.
    light->pos = VECTOR{far, far, -far};
    TEX* glow = CreateInList<TEX>(alloc, &light->tex, nullptr);
    SetTexDefaults(glow);
    SetColDefaults(CreateInList<COL>(alloc, &glow->cols, nullptr), 0.5);
    // An EXPECT and not an ASSERT: after a failed write the function still goes on to release the
    // scene.
    EXPECT_TRUE(WriteSceneFile(path, scene));
    ReleaseScene(alloc, scene);
}

// Shadow rays from the inner ball cross the glass towards a light so far away that the squared
// distance overflows: every one of them ends, and the picture is complete.
TEST(LumoPictureTest, AFarLightBehindGlassGivesACompletePicture) {
    TempDir dir;
    // A double ends near 1.8e308, so the square of 1e160, 1e320, already overflows, while the
    // coordinates themselves stay finite even at 1e300.
    for (const double far : {1e160, 1e200, 1e300}) {
        SCOPED_TRACE(far);
        const std::string path = dir.Path("glass.sc");
        WriteGlassBallScene(path, far);
        Finished run;
        const std::vector<unsigned char> bytes = Render(dir, path, {"-x16", "-y12", "-j1"}, &run);
        // The signal is checked apart from the exit status, to tell a run that was killed from one
        // that ended with an error.
        EXPECT_EQ(run.signal, 0);
        EXPECT_EQ(run.status, 0);
        EXPECT_NE(run.out.find("Line 12 of 12.\r\nTime: "), std::string::npos) << run.out;
        HeapAllocator alloc;
        // Loaded back from the file, so the expected colours come from the same numbers the
        // executable read, whatever writing them as text did to them.
        SCENE* scene = LoadScene(alloc, path);
        ASSERT_NE(scene, nullptr);
        ExpectEngineColours(bytes, scene, 16, 12, scene->aspect);
        ReleaseScene(alloc, scene);
    }
}

TEST(LumoPictureTest, RepeatedOptionsAndAspectZero) {
    TempDir dir;
    WriteSphereScene(dir.Path("s.sc"));
    const std::string scene = dir.Path("s.sc");
    // The earlier option wins.
    const std::vector<unsigned char> wide = Render(dir, scene, {"-x10", "-x20", "-y4"});
    // A width of 10 shows that -x10 counted and the later -x20 did not.
    ASSERT_EQ(wide.size(), TgaBytes(10, 4));

    // -a0 uses the scene's aspect ratio (1.3); -a1 uses 1.0.
    const std::vector<unsigned char> sceneAspect = Render(dir, scene, {"-x16", "-y16", "-a0"});
    const std::vector<unsigned char> same = Render(dir, scene, {"-x16", "-y16", "-a1.3"});
    const std::vector<unsigned char> one = Render(dir, scene, {"-x16", "-y16", "-a1"});
    // Needed before the comparison, as two failed runs would both give empty pictures.
    ASSERT_EQ(sceneAspect.size(), TgaBytes(16, 16));
    EXPECT_EQ(sceneAspect, same);
    // Shows that the ratio changes this picture at all; otherwise the equality above would hold
    // even if -a were ignored.
    EXPECT_NE(sceneAspect, one);
}

TEST(LumoPictureTest, EveryThreadCountWritesTheSameBytesAndText) {
    const std::vector<std::string> samples = SampleSceneFiles();
    // With no samples the loop would not run and the test would pass without checking anything.
    ASSERT_FALSE(samples.empty());
    TempDir dir;
    for (const std::string& sample : samples) {
        SCOPED_TRACE(sample);
        Finished single, four, all;
        // 37 rows do not divide evenly among 4 threads: 4 x 9 leaves one over.
        const std::vector<unsigned char> one =
            Render(dir, sample, {"-x48", "-y37", "-j1"}, &single);
        const std::vector<unsigned char> j4 = Render(dir, sample, {"-x48", "-y37", "-j4"}, &four);
        // Without -j the executable chooses the number of threads itself.
        const std::vector<unsigned char> every = Render(dir, sample, {"-x48", "-y37"}, &all);
        // One size check is enough for all three pictures, since the other two must equal this
        // one.
        ASSERT_EQ(one.size(), TgaBytes(48, 37));
        EXPECT_EQ(one, j4);
        EXPECT_EQ(one, every);
        // The console text differs only in the time digits.
        const auto upToTime = [](const std::string& text) {
            // If "Time:" is missing, find gives npos and substr returns the whole text, so the
            // comparison still covers everything printed.
            return text.substr(0, text.find("Time:"));
        };
        EXPECT_EQ(upToTime(single.out), upToTime(four.out));
        EXPECT_EQ(upToTime(single.out), upToTime(all.out));
    }
}

TEST(LumoPictureTest, EmptySceneTracesBlack) {
    TempDir dir;
    WriteEmptyScene(dir.Path("e.sc"));
    const std::vector<unsigned char> bytes = Render(dir, dir.Path("e.sc"), {"-x5", "-y3"});
    ASSERT_EQ(bytes.size(), TgaBytes(5, 3));
    // 5 x 3 pixels of 3 bytes are the 45 zeros expected behind the 18 header bytes.
    EXPECT_EQ(std::vector<unsigned char>(bytes.begin() + 18, bytes.end()),
              std::vector<unsigned char>(45, 0));
}

// A standard image tool given lumo's 9 x 7 picture of the demo (tga) writes its pixels as raw
// red, green, blue bytes, top line first, into raw: the command that runs it.
using ToolCommand = std::vector<std::string> (*)(const std::string& tga, const std::string& raw);

void ExpectTheToolReadsTheSamePixels(ToolCommand command) {
    TempDir dir;
    // Render leaves its picture in the folder as out.tga, the file the tool is then given. With 9
    // columns and 7 lines a tool that mixes up width and height cannot go unnoticed.
    const std::vector<unsigned char> tga = Render(dir, SamplePath("demo.sc"), {"-x9", "-y7"});
    ASSERT_EQ(tga.size(), TgaBytes(9, 7));
    const std::string raw = dir.Path("pixels.rgb");
    const Finished tool = RunProgram(command(dir.Path("out.tga"), raw));
    // A tool that is missing or fails stops the test here, with its error text shown, before its
    // output is read.
    ASSERT_EQ(tool.status, 0) << tool.err;
    // The TGA's bytes are brought into the tool's order, top line first and red before blue, so
    // both sides list the same 63 pixels.
    EXPECT_EQ(ReadBytes(raw), TopDownRgb(tga, 9, 7));
}

TEST(LumoPictureTest, ImageMagickReadsTheSamePixels) {
    // ImageMagick keeps the stored row order and notes the lower-left origin as the picture's
    // orientation; -auto-orient turns it upright.
    ExpectTheToolReadsTheSamePixels([](const std::string& tga, const std::string& raw) {
        // The prefix rgb: makes convert write bare samples without a header, and a depth of 8
        // makes each of them one byte.
        return std::vector<std::string>{"convert", tga, "-auto-orient",
                                        "-depth",  "8", "rgb:" + raw};
    });
}

TEST(LumoPictureTest, PillowReadsTheSamePixels) {
    // Debian's own Python, the one its Pillow package (installed by scripts/setup) serves.
    ExpectTheToolReadsTheSamePixels([](const std::string& tga, const std::string& raw) {
        // The two paths behind the script arrive as sys.argv[1] and sys.argv[2]. A failed assert
        // in the script ends Python with a non-zero status, which the caller checks.
        return std::vector<std::string>{"/usr/bin/python3", "-c",
                                        "import sys\n"
                                        "from PIL import Image\n"
                                        "image = Image.open(sys.argv[1])\n"
                                        "assert image.size == (9, 7), image.size\n"
                                        "open(sys.argv[2], 'wb').write("
                                        "image.convert('RGB').tobytes())\n",
                                        tga, raw};
    });
}

TEST(LumoPictureTest, PillowReadsTheTgasPixelsFromThePngWithItsTexts) {
    TempDir dir;
    const std::string scene = SamplePath("demo.sc");
    const std::vector<unsigned char> tga = Render(dir, scene, {"-x9", "-y7"});
    ASSERT_EQ(tga.size(), TgaBytes(9, 7));
    const std::string png = dir.Path("out.png");
    // The same scene and size as the TGA above, so the pixels of the two files can be compared
    // directly.
    ASSERT_EQ(RunLumo({scene, "-x9", "-y7", "-o" + png}).status, 0);
    const PillowPicture read = ReadWithPillow(png, dir);
    ASSERT_TRUE(read.read);
    EXPECT_EQ(read.width, 9);
    EXPECT_EQ(read.height, 7);
    EXPECT_EQ(read.rgb, TopDownRgb(tga, 9, 7));
    // Checked first because at throws when the key is missing.
    ASSERT_EQ(read.texts.count("Scene hash"), 1u);
    EXPECT_EQ(read.texts.at("Scene hash").size(), 16u);
    // The hash is taken from the picture itself, so only its presence and its 16 characters are
    // tested. The whole map is compared, so an additional text fails as well. The options list -a1
    // and -s1 although the command line gave neither.
    EXPECT_EQ(read.texts, (std::map<std::string, std::string>{
                              {"Software", "Lumo"},
                              {"Scene", scene},
                              {"Options", "-x9 -y7 -a1 -s1"},
                              {"Scene hash", read.texts.at("Scene hash")},
                          }))
        << "a complete picture tells no finished lines";
}

// PNG is chosen by the name's extension alone, in any case; every other name gets the TGA.
TEST(LumoPictureTest, TheExtensionChoosesThePictureKind) {
    TempDir dir;
    const std::string scene = SamplePath("demo.sc");
    const std::vector<unsigned char> tga = Render(dir, scene, {"-x6", "-y4"});
    ASSERT_EQ(tga.size(), TgaBytes(6, 4));
    // The eight bytes every PNG starts with. None of them is zero, so the string made from the
    // literal holds all eight.
    const std::string PNG_SIGNATURE = "\x89PNG\r\n\x1a\n";
    struct Case {
        const char* name;
        bool png;
    };
    // The names that must give a TGA have letters after .png, another extension behind it, no dot,
    // or no extension at all.
    const Case cases[] = {{"a.png", true},     {"b.PNG", true},      {"c.Png", true},
                          {"d.pngx", false},   {"e.png.tga", false}, {"png", false},
                          {".png.jpg", false}, {"f", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir.Path(c.name);
        ASSERT_EQ(RunLumo({scene, "-x6", "-y4", "-o" + path}).status, 0);
        const std::vector<unsigned char> bytes = ReadBytes(path);
        if (c.png) {
            // Ensures that the eight bytes taken below exist.
            ASSERT_GE(bytes.size(), 8u);
            EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 8), PNG_SIGNATURE);
        } else {
            // Compared inside EXPECT_TRUE, so a failure prints the short message and not both
            // pictures.
            EXPECT_TRUE(bytes == tga) << "the TGA byte for byte";
        }
    }
}

TEST(LumoPictureTest, APngThatCannotBeWrittenIsReportedLikeATga) {
    TempDir dir;
    const std::string scene = SamplePath("demo.sc");
    const std::string missing = dir.Path("no/such/folder/p.png");
    const Finished notCreated = RunLumo({scene, "-x6", "-y4", "-o" + missing});
    EXPECT_EQ(notCreated.status, 255);
    EXPECT_NE(notCreated.out.find("Could not create '" + missing + "'.\n"), std::string::npos);
    // A PNG is written only at the end, but its file is begun before the first row, so a folder
    // that does not exist shows up before any tracing time is spent.
    EXPECT_EQ(notCreated.out.find("Line "), std::string::npos) << "found out before tracing";

    // A disk full beyond 200 bytes: the old picture stays, and no temporary file is left.
    const std::string png = dir.Path("p.png");
    // Stands for an earlier picture under the same name; its three bytes must survive the failed
    // run.
    ASSERT_TRUE(WriteBytes(png, {'o', 'l', 'd'}));
    // The 64 x 48 pixels are 9216 bytes before compression, so the limit of 200 is meant to be hit
    // while the PNG is being written.
    const Finished full = RunLumoWithFileLimit({scene, "-x64", "-y48", "-o" + png}, 200);
    EXPECT_EQ(full.status, 255);
    // The leading line break is part of the expected text: progress lines end in a carriage
    // return, so the message would otherwise overwrite the last of them.
    EXPECT_NE(full.out.find("\nCould not write '" + png + "'.\n"), std::string::npos) << full.out;
    EXPECT_EQ(ReadBytes(png), (std::vector<unsigned char>{'o', 'l', 'd'}));
    // Counts the entries of the folder; a leftover temporary file would make it 2.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()),
                            std::filesystem::directory_iterator()),
              1)
        << "only the old picture is left";
}

// -s1 is the single ray per pixel, byte for byte; -s3 traces the same bytes on every thread
// count, and they differ from -s1's where edges are.
TEST(LumoPictureTest, AntialiasingIsTheSameOnEveryThreadCount) {
    TempDir dir;
    const std::string scene = SamplePath("demo.sc");
    const std::vector<unsigned char> single = Render(dir, scene, {"-x40", "-y30"});
    ASSERT_EQ(single.size(), TgaBytes(40, 30));
    // The picture above was made without -s, so this also shows that one ray per pixel is the
    // default.
    EXPECT_EQ(Render(dir, scene, {"-x40", "-y30", "-s1"}), single);
    const std::vector<unsigned char> one = Render(dir, scene, {"-x40", "-y30", "-s3", "-j1"});
    const std::vector<unsigned char> four = Render(dir, scene, {"-x40", "-y30", "-s3", "-j4"});
    ASSERT_EQ(one.size(), TgaBytes(40, 30));
    EXPECT_TRUE(one == four);
    // If -s3 were ignored, the thread counts would still agree; only this difference shows that
    // more rays were traced.
    EXPECT_TRUE(one != single);
    // Both pictures have passed their size checks, so the first 18 bytes exist in each; the number
    // of rays may change pixels but not the header.
    EXPECT_TRUE(std::equal(one.begin(), one.begin() + 18, single.begin())) << "the same header";
}

}  // namespace
}  // namespace lumo_test
