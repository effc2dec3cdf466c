// Both render loops in the program itself: the preview shows the same screen and the console
// the same progress text whatever the thread count, each pixel where its offsets put it.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "core/engine/noise.h"
#include "core/engine/object_index.h"
#include "core/engine/trace.h"
#include "core/engine/vector.h"
#include "core/scene/record_list.h"
#include "dos/dos_test_support.h"
#include "dos/key_stop.h"
#include "dos/preview.h"
#include "render/render.h"
#include "testing/file_bytes.h"
#include "testing/scene_files.h"

namespace {

// What one render leaves behind, copied out so that two runs can be compared after their console
// and preview are gone.
struct Shown {
    RenderEnd end;
    std::vector<std::uint8_t> screen;  // palette index of every screen pixel, row by row
    std::string console;
};

// Renders into an in-memory preview with the given thread count; the keyboard is /dev/null,
// which never presses a key.
Shown RenderWithPreview(SCENE* scene, int w, int h, int threads, bool display, int samples = 1,
                        int firstRow = 0) {
    // The console writes to a temporary file, so the exact text, carriage returns included, can be
    // read back afterwards.
    std::FILE* out = std::tmpfile();
    Console console(out, ConsoleCharset::Bytes);
    const int noKeys = open("/dev/null", O_RDONLY);
    Keyboard keyboard(noKeys);
    VgaDisplay vga(PreviewPlace::Nowhere);
    Preview preview(vga);
    // Without display the preview is never set up and the outputs get a null pointer for it, which
    // is what makes RowDone print the progress lines.
    if (display) {
        preview.SetUp(w, h);
    }
    PictureOutputs outputs(console, w, h, display ? &preview : nullptr, nullptr);
    KeyStop stop(keyboard);
    Shown shown;
    shown.end =
        Render(RenderJob{scene, w, h, scene->aspect, threads, samples, firstRow}, outputs, stop);
    // The whole screen is copied, not just the picture area, so a pixel drawn in the wrong place
    // shows up as well.
    for (int y = 0; y < VgaScreen::HEIGHT; ++y) {
        for (int x = 0; x < VgaScreen::WIDTH; ++x) {
            shown.screen.push_back(vga.screen().PixelAt(x, y));
        }
    }
    // Read before fclose, because a file from tmpfile is deleted when it is closed.
    shown.console = lumo_test::WrittenText(out);
    std::fclose(out);
    close(noKeys);
    return shown;
}

TEST(RenderLoopTest, PreviewPixelsAreTheBrightnessOfTheEngineColoursAtTheirOffsets) {
    HeapAllocator alloc;
    SCENE* scene = lumo_test::LoadSample(alloc, "demo.sc");
    ASSERT_NE(scene, nullptr);
    // Filled once before the renders and before the direct Trace calls below, so both sides of the
    // comparison trace with the same lattice.
    FillLattice();
    // Odd and even sizes, on one thread and on several.
    struct Case {
        int w, h, threads;
    };
    const Case cases[] = {{9, 7, 1}, {9, 7, 4}, {8, 6, 1}, {8, 6, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << " x " << c.h << " on " << c.threads);
        const Shown shown = RenderWithPreview(scene, c.w, c.h, c.threads, true);
        EXPECT_EQ(shown.end, RenderEnd::Complete);
        EXPECT_EQ(shown.console, "") << "no progress lines while displaying";
        int lit = 0;
        for (int y = 0; y < VgaScreen::HEIGHT; ++y) {
            for (int x = 0; x < VgaScreen::WIDTH; ++x) {
                // Screen (160 + col, 100 + r) shows the pixel at col = i - w/2, r = j - h/2.
                const int i = x - 160 + c.w / 2;
                const int j = y - 100 + c.h / 2;
                // Everything around the picture must stay at entry 0. The white frame needs no
                // exception, since it lies on the outermost picture pixels and tracing has painted
                // over it.
                int expected = 0;
                if (i >= 0 && i < c.w && j >= 0 && j < c.h) {
                    const RAY ray = CameraRay(i - c.w / 2, c.h / 2 - j, c.w, scene, scene->aspect);
                    expected = BrightnessIndex(Trace(ray, 0, {scene}));
                    lit += expected != 0;
                }
                // An assertion, so a shifted picture stops at its first wrong pixel instead of
                // reporting thousands.
                ASSERT_EQ(shown.screen[static_cast<std::size_t>(y) * VgaScreen::WIDTH + x],
                          expected)
                    << "screen pixel " << x << ", " << y;
            }
        }
        // Guards against a comparison of black with black: for 9 x 7 at least 32 of the 63 pixels
        // must be nonzero.
        EXPECT_GT(lit, c.w * c.h / 2) << "the demo scene is mostly lit";
    }
    ReleaseScene(alloc, scene);
}

TEST(RenderLoopTest, EveryThreadCountShowsTheSameScreenAndPrintsTheSameLines) {
    HeapAllocator alloc;
    FillLattice();
    for (const char* sample : {"demo.sc", "cavity.sc", "glass.sc"}) {
        SCOPED_TRACE(sample);
        SCENE* scene = lumo_test::LoadSample(alloc, sample);
        ASSERT_NE(scene, nullptr);
        // Larger than the screen and odd: only the central 320 x 200 pixels show.
        const Shown one = RenderWithPreview(scene, 333, 211, 1, true);
        const Shown four = RenderWithPreview(scene, 333, 211, 4, true);
        EXPECT_EQ(one.end, RenderEnd::Complete);
        EXPECT_EQ(four.end, RenderEnd::Complete);
        // Compared as one truth value, so a failure prints the short message and not the contents
        // of the screens.
        EXPECT_TRUE(one.screen == four.screen) << "the screens differ";

        const Shown textOne = RenderWithPreview(scene, 5, 40, 1, false);
        const Shown textThree = RenderWithPreview(scene, 5, 40, 3, false);
        // The expected text has the rows in rising order, so the three-thread run passes only if
        // rows are handed to the outputs in order, whichever worker finishes first.
        std::string lines;
        for (int row = 1; row <= 40; ++row) {
            lines += "Line " + std::to_string(row) + " of 40.\r";
        }
        EXPECT_EQ(textOne.console, lines);
        EXPECT_EQ(textThree.console, lines);
        ReleaseScene(alloc, scene);
    }
    // Checked after the last scene is released, so anything a scene load left allocated is
    // noticed.
    EXPECT_EQ(alloc.live(), 0);
}

// The screen pixel of picture pixel (i, j) of a w x h picture.
std::size_t ScreenIndex(int i, int j, int w, int h) {
    return static_cast<std::size_t>(100 + j - h / 2) * VgaScreen::WIDTH + (160 + i - w / 2);
}

TEST(RenderLoopTest, AntialiasedPixelsShowTheMeanOfTheirGridOfRays) {
    HeapAllocator alloc;
    SCENE* scene = lumo_test::LoadSample(alloc, "demo.sc");
    ASSERT_NE(scene, nullptr);
    FillLattice();
    constexpr int W = 9, H = 7;
    for (const int n : {2, 3}) {
        for (const int threads : {1, 3}) {
            SCOPED_TRACE(testing::Message() << "-s" << n << " on " << threads);
            const Shown shown = RenderWithPreview(scene, W, H, threads, true, n);
            int differ = 0;
            for (int j = 0; j < H; ++j) {
                for (int i = 0; i < W; ++i) {
                    VECTOR sum{0, 0, 0};
                    for (int a = 0; a < n; ++a) {
                        for (int b = 0; b < n; ++b) {
                            // Each ray goes through the middle of its cell in an n x n grid over
                            // the pixel. The offsets are -0.25 and 0.25 for n = 2, and -1/3, 0 and
                            // 1/3 for n = 3.
                            const double dx = (b + 0.5) / n - 0.5, dy = (a + 0.5) / n - 0.5;
                            const RAY ray = CameraRayThrough(i - W / 2 + dx, H / 2 - j + dy, W,
                                                             scene, scene->aspect);
                            sum = VecAdd(sum, Trace(ray, 0, {scene}));
                        }
                    }
                    // The mean is taken of the unclamped colours, and only BrightnessIndex limits
                    // the channels. Clamping each ray first would darken pixels where some rays
                    // exceed 255.
                    const VECTOR mean{sum.x / (n * n), sum.y / (n * n), sum.z / (n * n)};
                    EXPECT_EQ(shown.screen[ScreenIndex(i, j, W, H)], BrightnessIndex(mean))
                        << "pixel " << i << ", " << j;
                    const RAY centre = CameraRay(i - W / 2, H / 2 - j, W, scene, scene->aspect);
                    // Counts the pixels where the mean and the single centre ray give different
                    // entries. Were there none, a renderer that ignored the sample count would
                    // pass the test too.
                    differ += BrightnessIndex(mean) != BrightnessIndex(Trace(centre, 0, {scene}));
                }
            }
            EXPECT_GT(differ, 0) << "antialiasing changes some pixels of the demo scene";
        }
    }
    ReleaseScene(alloc, scene);
}

TEST(RenderLoopTest, AContinuedPictureTracesOnlyTheRowsAboveTheFinishedOnes) {
    HeapAllocator alloc;
    SCENE* scene = lumo_test::LoadSample(alloc, "demo.sc");
    ASSERT_NE(scene, nullptr);
    FillLattice();
    constexpr int W = 8, H = 7, FINISHED = 3;
    const Shown whole = RenderWithPreview(scene, W, H, 1, true);
    // Starting at row H leaves no row to trace, so this screen holds just what SetUp drew: the
    // frame and the empty area inside it.
    const Shown frameOnly = RenderWithPreview(scene, W, H, 1, true, 1, H);
    for (const int threads : {1, 4}) {
        SCOPED_TRACE(testing::Message() << "on " << threads);
        const Shown rest = RenderWithPreview(scene, W, H, threads, true, 1, FINISHED);
        EXPECT_EQ(rest.end, RenderEnd::Complete);
        for (int j = 0; j < H; ++j) {
            const bool traced = j < H - FINISHED;  // the bottom rows were finished before
            for (int i = 0; i < W; ++i) {
                const std::size_t at = ScreenIndex(i, j, W, H);
                // No file is passed here, so there is nothing to show the finished rows from, and
                // they must still look as SetUp left them.
                EXPECT_EQ(rest.screen[at], traced ? whole.screen[at] : frameOnly.screen[at])
                    << i << ", " << j;
            }
        }
        const Shown text = RenderWithPreview(scene, W, H, threads, false, 1, FINISHED);
        // Numbering continues after the 3 finished rows, so the first line printed is 4 and the
        // total stays the full height.
        EXPECT_EQ(text.console, "Line 4 of 7.\rLine 5 of 7.\rLine 6 of 7.\rLine 7 of 7.\r");
    }
    ReleaseScene(alloc, scene);
}

// A picture file whose finished rows are given: row k is grey 20 * (k + 1).
class FinishedRows final : public PictureFile {
  public:
    explicit FinishedRows(int width) : width_(width) {}
    PictureStatus WriteRow(const std::uint8_t*) override { return PictureStatus::Ok; }
    bool ReadRow(int k, std::uint8_t* bgr) override {
        // All three channels are equal, so the byte order cannot matter, and k + 1 keeps row 0
        // from being black. The value fits a byte up to row 11, which gives 240; row 12 would wrap
        // round to 4.
        std::fill(bgr, bgr + 3 * width_, static_cast<std::uint8_t>(20 * (k + 1)));
        return true;
    }
    PictureStatus End(int) override { return PictureStatus::Ok; }

  private:
    int width_;
};

TEST(RenderLoopTest, AContinuedPreviewShowsTheFinishedRowsAsTheFileHoldsThem) {
    constexpr int W = 6, H = 5, FINISHED = 2;
    std::FILE* out = std::tmpfile();
    Console console(out, ConsoleCharset::Bytes);
    VgaDisplay vga(PreviewPlace::Nowhere);
    Preview preview(vga);
    // Needed before ShowFinished, because pixels are placed by the sizes stored here.
    preview.SetUp(W, H);
    FinishedRows file(W);
    PictureOutputs outputs(console, W, H, &preview, &file);
    // Nothing is traced in this test: the colours on the screen can come only from ReadRow.
    outputs.ShowFinished(FINISHED);
    EXPECT_EQ(outputs.rowsDone(), FINISHED);
    for (int k = 0; k < FINISHED; ++k) {
        // Row 0 has grey 20 and brightness 34.6, so entry 34; row 1 has grey 40 and brightness
        // 69.3, so entry 69. Different entries reveal swapped rows.
        const double grey = 20.0 * (k + 1);
        for (int i = 0; i < W; ++i) {
            EXPECT_EQ(vga.screen().PixelAt(160 + i - W / 2, 100 + (H - 1 - k) - H / 2),
                      BrightnessIndex(VECTOR{grey, grey, grey}))
                << "row " << k << ", column " << i;
        }
    }
    EXPECT_EQ(lumo_test::WrittenText(out), "") << "no progress lines for the rows finished before";
    std::fclose(out);
}

// The picture's bytes traced on the given thread count, through the index or (null) without.
std::vector<std::uint8_t> RenderBytes(SCENE* scene, int w, int h, int threads,
                                      const ObjectIndex* index) {
    // With no preview the outputs print progress lines, which go to this file and are discarded.
    std::FILE* out = std::tmpfile();
    Console console(out, ConsoleCharset::Bytes);
    const int noKeys = open("/dev/null", O_RDONLY);
    Keyboard keyboard(noKeys);
    KeptRows file(w);
    PictureOutputs outputs(console, w, h, nullptr, &file);
    const RenderJob job{scene, w, h, scene->aspect, threads, 1, 0, index};
    KeyStop stop(keyboard);
    EXPECT_EQ(Render(job, outputs, stop), RenderEnd::Complete);
    std::fclose(out);
    close(noKeys);
    return file.bytes;
}

TEST(RenderLoopTest, EverySampleIsTheSameWithAndWithoutTheIndexOnEveryThreadCount) {
    HeapAllocator alloc;
    FillLattice();
    for (const char* sample :
         {"demo.sc", "textures.sc", "cavity.sc", "mirrors.sc", "glass.sc", "quadric.sc"}) {
        SCOPED_TRACE(sample);
        SCENE* scene = lumo_test::LoadSample(alloc, sample);
        ASSERT_NE(scene, nullptr);
        const ObjectIndex index(scene->objects);
        // The reference is the plainest route, one thread and no index, so a difference below
        // points to the index or to the threading.
        const std::vector<std::uint8_t> plain = RenderBytes(scene, 61, 43, 1, nullptr);
        // Three bytes for each of 61 x 43 pixels, 7869 in all. Without this check two empty
        // results would compare as equal.
        ASSERT_EQ(plain.size(), 3u * 61 * 43);
        for (int threads : {1, 2, 3, 5, 8, 16}) {
            SCOPED_TRACE(testing::Message() << threads << " threads");
            // One index serves every run of the sample. The bytes must match exactly, with no
            // tolerance, so even a last-digit difference that changes a rounded channel fails.
            EXPECT_TRUE(RenderBytes(scene, 61, 43, threads, &index) == plain);
        }
        ReleaseScene(alloc, scene);
    }
}

}  // namespace
