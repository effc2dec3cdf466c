// A rank's tracing of blocks: every block comes out as the very rows lumo writes into its file,
// on any thread count, through the index or without, whatever the blocks' sizes and the order
// they are added in; a stop ends the tracing and leaves the blocks not traced out.

#include "mpi/block_tracer.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/engine/noise.h"
#include "core/engine/object_index.h"
#include "testing/file_bytes.h"
#include "testing/run_program.h"
#include "testing/scene_files.h"
#include "testing/temp_dir.h"

namespace lumo_test {
namespace {

constexpr std::size_t TGA_HEADER = 18;

// lumo's picture of the sample on one thread, its rows as the file holds them.
Bytes LumoRows(const std::string& sample, int w, int h, int samples) {
    TempDir dir;
    const std::string picture = dir.Path("lumo.tga");
    const Finished lumo =
        RunLumo({SamplePath(sample), "-x" + std::to_string(w), "-y" + std::to_string(h),
                 "-s" + std::to_string(samples), "-j1", "-o" + picture});
    EXPECT_EQ(lumo.status, 0) << lumo.out;
    const Bytes file = ReadBytes(picture);
    return file.size() > TGA_HEADER ? Bytes(file.begin() + TGA_HEADER, file.end()) : Bytes{};
}

// Traces the blocks, added in the order given, until every one is out traced.
std::map<int, TracedBlock> TraceAll(const RenderJob& job, const std::vector<RowBlock>& blocks) {
    BlockTracer tracer(job);
    EXPECT_EQ(tracer.threads(), job.threads);
    for (const RowBlock& block : blocks) {
        tracer.Add(block);
    }
    std::map<int, TracedBlock> traced;
    while (traced.size() < blocks.size()) {
        tracer.WaitForTraced(std::chrono::milliseconds(100));
        for (TracedBlock& t : tracer.TakeTraced()) {
            const int first = t.block.firstRow;
            EXPECT_TRUE(traced.emplace(first, std::move(t)).second) << "block " << first;
        }
    }
    EXPECT_EQ(tracer.unfinished(), 0);
    return traced;
}

struct Case {
    const char* sample;
    int width;
    int height;
    int samples;
    std::vector<RowBlock> blocks;  // together every row once
};

TEST(BlockTracerTest, BlocksAreTheRowsLumoWritesOnEveryThreadCount) {
    FillLattice();
    const Case cases[] = {
        {"glass.sc", 37, 23, 1, {{5, 5}, {0, 5}, {10, 1}, {11, 12}}},
        {"mirrors.sc", 40, 30, 1, {{0, 30}}},
        {"demo.sc", 21, 13, 2, {{12, 1}, {0, 3}, {3, 9}}},
        {"cavity.sc", 1, 7, 3, {{0, 7}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sample);
        const Bytes rows = LumoRows(c.sample, c.width, c.height, c.samples);
        ASSERT_EQ(rows.size(), 3u * c.width * c.height);
        HeapAllocator alloc;
        SCENE* scene = LoadSample(alloc, c.sample);
        ASSERT_NE(scene, nullptr);
        const ObjectIndex index(scene->objects);
        for (const auto& [threads, through] :
             {std::pair{1, &index}, {2, &index}, {5, &index}, {3, nullptr}}) {
            SCOPED_TRACE(testing::Message()
                         << threads << " threads" << (through ? "" : ", no index"));
            const RenderJob job{scene,   c.width,   c.height, scene->aspect,
                                threads, c.samples, 0,        through};
            const std::map<int, TracedBlock> traced = TraceAll(job, c.blocks);
            for (const RowBlock& block : c.blocks) {
                const TracedBlock& t = traced.at(block.firstRow);
                EXPECT_EQ(t.block.rows, block.rows);
                const std::size_t rowBytes = 3 * static_cast<std::size_t>(c.width);
                ASSERT_EQ(t.bgr.size(), rowBytes * block.rows);
                EXPECT_TRUE(std::equal(t.bgr.begin(), t.bgr.end(),
                                       rows.begin() + rowBytes * block.firstRow))
                    << "rows " << block.firstRow << " to " << block.firstRow + block.rows - 1;
            }
        }
        ReleaseScene(alloc, scene);
        EXPECT_EQ(alloc.live(), 0) << "the copies are released";
    }
}

TEST(BlockTracerTest, AStopEndsTheTracingAndLeavesTheBlocksNotTracedOut) {
    FillLattice();
    HeapAllocator alloc;
    SCENE* scene = LoadSample(alloc, "glass.sc");
    ASSERT_NE(scene, nullptr);
    // Far more than a test could wait for: only the stop ends it.
    const RenderJob job{scene, 2000, 30000, scene->aspect, 3, 16};
    {
        BlockTracer tracer(job);
        tracer.Add(RowBlock{0, 30000});
        tracer.Add(RowBlock{0, 0});  // no rows: not queued
        EXPECT_EQ(tracer.unfinished(), 1);
        tracer.Stop();
        EXPECT_TRUE(tracer.TakeTraced().empty());
        EXPECT_EQ(tracer.unfinished(), 1);
    }
    ReleaseScene(alloc, scene);
    EXPECT_EQ(alloc.live(), 0);
}

}  // namespace
}  // namespace lumo_test
