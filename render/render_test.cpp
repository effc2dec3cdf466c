#include "render/render.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "core/engine/noise.h"
#include "core/scene/record_list.h"
#include "render/render_loop.h"
#include "render/render_stop.h"
#include "testing/file_bytes.h"
#include "testing/kept_rows.h"
#include "testing/scene_files.h"

namespace {

// A stop that says reason once it was asked after pixels pixels, or asked now calls times.
class CountedStop final : public RenderStop {
  public:
    CountedStop(StopReason reason, int pixels, int calls)
        : reason_(reason), pixels_(pixels), calls_(calls) {}
    StopReason AfterPixel() override {
        ++afterPixel;
        return afterPixel > pixels_ ? reason_ : StopReason::None;
    }
    StopReason Now() override {
        ++now;
        return now > calls_ ? reason_ : StopReason::None;
    }

    int afterPixel = 0;
    int now = 0;

  private:
    StopReason reason_;
    int pixels_;
    int calls_;
};

constexpr int W = 23;
constexpr int H = 17;

struct Traced {
    RenderEnd end;
    int rowsDone;
    std::vector<std::uint8_t> bytes;
};

// Which loop traces: the one Render picks (the workers, for every thread count), or the
// single-threaded loop on the calling thread, which Render falls back on when no worker starts.
enum class Loop { Render, SingleThreaded };

Traced Trace(SCENE* scene, int threads, RenderStop& stop, Loop loop = Loop::Render) {
    std::FILE* out = std::tmpfile();
    Console console(out, ConsoleCharset::Bytes);
    KeptRows file(W);
    PictureOutputs outputs(console, W, H, nullptr, &file);
    const RenderJob job{scene, W, H, scene->aspect, threads};
    const RenderEnd end =
        loop == Loop::Render ? Render(job, outputs, stop) : RenderRows(job, outputs, stop);
    std::fclose(out);
    return Traced{end, outputs.rowsDone(), file.bytes};
}

// Either loop ends where the stop says, for the reason it gives, and hands over exactly the
// rows finished from the bottom: those of the whole picture. (The parallel loop's workers may
// have finished every row by the time it is told to stop: they all go out then.)
TEST(RenderStopTest, EitherLoopEndsForTheStopsReasonWithTheRowsFinishedFromTheBottom) {
    FillLattice();
    HeapAllocator alloc;
    SCENE* scene = lumo_test::LoadSample(alloc, "demo.sc");
    ASSERT_NE(scene, nullptr);
    SignalStop none;
    const Traced whole = Trace(scene, 1, none, Loop::SingleThreaded);
    ASSERT_EQ(whole.end, RenderEnd::Complete);
    ASSERT_EQ(whole.bytes.size(), 3u * W * H);
    EXPECT_EQ(Trace(scene, 1, none).bytes, whole.bytes);
    EXPECT_EQ(Trace(scene, 4, none).bytes, whole.bytes);

    struct Case {
        Loop loop;
        int threads;
        StopReason reason;
        int pixels;  // after these the single-threaded loop is told to stop
        int calls;   // after these the parallel loop is
        RenderEnd end;
    };
    const Case cases[] = {
        {Loop::SingleThreaded, 1, StopReason::Key, 2 * W + 5, 0, RenderEnd::KeyPressed},
        {Loop::SingleThreaded, 1, StopReason::Signal, 0, 0, RenderEnd::Signalled},
        // One thread traces on a worker too: the stop is asked between rows, as for three.
        {Loop::Render, 1, StopReason::Key, 0, 3, RenderEnd::KeyPressed},
        {Loop::Render, 3, StopReason::Key, 0, 3, RenderEnd::KeyPressed},
        {Loop::Render, 3, StopReason::Signal, 0, 0, RenderEnd::Signalled},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.threads << " threads, after " << c.pixels
                                        << " pixels or " << c.calls << " calls");
        CountedStop stop(c.reason, c.pixels, c.calls);
        const Traced t = Trace(scene, c.threads, stop, c.loop);
        EXPECT_EQ(t.end, c.end);
        if (c.loop == Loop::SingleThreaded) {
            EXPECT_EQ(stop.now, 0) << "the single-threaded loop asks after each pixel";
            EXPECT_EQ(stop.afterPixel, c.pixels + 1);
            EXPECT_EQ(t.rowsDone, c.pixels / W);
        } else {
            EXPECT_EQ(stop.afterPixel, 0) << "the parallel loop asks between rows";
            EXPECT_EQ(stop.now, c.calls + 1);
        }
        ASSERT_EQ(t.bytes.size(), 3u * W * static_cast<std::size_t>(t.rowsDone));
        EXPECT_TRUE(std::equal(t.bytes.begin(), t.bytes.end(), whole.bytes.begin()));
    }
    ReleaseScene(alloc, scene);
}

}  // namespace
