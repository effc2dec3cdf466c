// The live picture without a window: coarse passes fill blocks with their corner's colour, the
// finished picture is the engine's pixel for pixel whatever the size and the number of
// threads, and the picture is that of the scene as it was at Restart.

#include "win/tracer/live_trace.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/scene/record_list.h"
#include "testing/random_scene.h"
#include "win/tracer/tracer_test_support.h"

namespace {

// The picture the live tracer handed over so far, as the colours SetPixel would store.
class Assembled {
  public:
    Assembled(int width, int height)
        : width_(width), pixels_(static_cast<std::size_t>(width) * height, RGB(0, 0, 0)) {}
    void Take(LiveTrace& live) {
        for (const LiveTrace::Change& c : live.TakeChanges()) {
            const BGR* p = c.pixels.data();
            for (int y = c.y; y < c.y + c.height; ++y)
                for (int x = c.x; x < c.x + c.width; ++x, ++p)
                    pixels_[static_cast<std::size_t>(y) * width_ + x] = RGB(p->r, p->g, p->b);
        }
    }
    const std::vector<COLORREF>& pixels() const { return pixels_; }
    COLORREF at(int x, int y) const { return pixels_[static_cast<std::size_t>(y) * width_ + x]; }

  private:
    int width_;
    std::vector<COLORREF> pixels_;
};

class LiveTraceTest : public ::testing::Test {
  protected:
    LiveTraceTest() {
        scene = RandomScene(heap, 300, 5);
        scene->aspect = 1.3;
    }
    ~LiveTraceTest() override { ReleaseScene(heap, scene); }
    HeapAllocator heap;
    SCENE* scene = nullptr;
};

TEST_F(LiveTraceTest, TheFinishedPictureIsTheEnginesForEverySizeAndThreadCount) {
    const struct {
        int width, height, threads;
    } cases[] = {{40, 30, 1}, {40, 30, 4}, {33, 19, 3}, {5, 3, 2}, {1, 1, 4}, {64, 9, 8}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " on " +
                     std::to_string(c.threads));
        LiveTrace live(c.threads);
        ASSERT_TRUE(live.Restart(scene, c.width, c.height));
        live.WaitForStep(1);
        EXPECT_TRUE(live.Finished());
        Assembled picture(c.width, c.height);
        picture.Take(live);
        EXPECT_EQ(picture.pixels(), EnginePicture(scene, c.width, c.height));
    }
}

// Once the coarse pass is done, every pixel shows the colour of the corner of its block of
// some pass (the finer passes may have begun meanwhile): of its 8 x 8 block, or of a smaller
// one that a later pass traced.
TEST_F(LiveTraceTest, ThePassesFillEachBlockWithItsCornersColour) {
    constexpr int W = 37, H = 29;
    const std::vector<COLORREF> engine = EnginePicture(scene, W, H);
    LiveTrace live(2);
    ASSERT_TRUE(live.Restart(scene, W, H));
    live.WaitForStep(LiveTrace::COARSEST_STEP);
    Assembled shown(W, H);
    shown.Take(live);
    for (int y = 0; y < H; ++y) {
        for (int x = 0; x < W; ++x) {
            bool corner = false;
            for (int step = LiveTrace::COARSEST_STEP; step >= 1; step /= 2)
                corner = corner || shown.at(x, y) == engine[(y - y % step) * W + (x - x % step)];
            EXPECT_TRUE(corner) << x << ", " << y;
        }
    }
    live.WaitForStep(1);
    shown.Take(live);
    EXPECT_EQ(shown.pixels(), engine);
}

// The picture is of the scene at Restart: changes made afterwards wait for the next Restart,
// which starts from the coarse pass again.
TEST_F(LiveTraceTest, EachRestartTracesTheSceneAsItWasThen) {
    constexpr int W = 30, H = 20;
    const std::vector<COLORREF> before = EnginePicture(scene, W, H);
    LiveTrace live(4);
    ASSERT_TRUE(live.Restart(scene, W, H));
    scene->cam_pos.x += 7;  // the project's scene moves on while the copy is traced
    live.WaitForStep(1);
    Assembled picture(W, H);
    picture.Take(live);
    EXPECT_EQ(picture.pixels(), before);

    const std::vector<COLORREF> after = EnginePicture(scene, W, H);
    ASSERT_NE(after, before);
    ASSERT_TRUE(live.Restart(scene, W, H));
    EXPECT_EQ(live.Starts(), 2);
    live.WaitForStep(1);
    picture.Take(live);
    EXPECT_EQ(picture.pixels(), after);
}

TEST_F(LiveTraceTest, AStoppedPictureHandsOverWhatItTracedAndNoSceneTracesNothing) {
    LiveTrace live(2);
    EXPECT_FALSE(live.Restart(nullptr, 10, 10));
    EXPECT_EQ(live.DoneStep(), 0);
    ASSERT_TRUE(live.Restart(scene, 200, 150));
    live.WaitForStep(LiveTrace::COARSEST_STEP);
    live.Stop();
    EXPECT_FALSE(live.TakeChanges().empty());
    EXPECT_EQ(live.DoneStep(), 0);
}

}  // namespace
