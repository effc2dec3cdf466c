// Workers that each trace their own copy of a scene get the colours of one caller tracing the
// scene alone: tracing writes only the scratch roots of the copy it is given and reads the
// shared lattice. So do workers that share one index of the scene, each over its own tracing
// copy, whatever their number.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "core/engine/noise.h"
#include "core/engine/object_index.h"
#include "core/engine/trace.h"
#include "core/engine/tracing_copy.h"
#include "core/scene/record_list.h"
#include "core/scene/scene_clone.h"
#include "testing/scene_files.h"

namespace {

constexpr int WIDTH = 80;
constexpr int HEIGHT = 50;
constexpr int WORKERS = 4;

// Every row of the picture traced over the scene, rows first..last step apart, through the
// index when there is one.
void TraceRows(SCENE* scene, int first, int step, std::vector<VECTOR>* picture,
               const ObjectIndex* index) {
    const SceneTracer tracer(scene, index);
    for (int j = first; j < HEIGHT; j += step) {
        for (int i = 0; i < WIDTH; ++i) {
            RAY ray = CameraRay(i - WIDTH / 2, HEIGHT / 2 - j, WIDTH, scene);
            (*picture)[static_cast<std::size_t>(j * WIDTH + i)] = Trace(ray, 0, tracer.context());
        }
    }
}

// The same bits in every pixel, and a picture that is not black.
void ExpectSamePicture(const std::vector<VECTOR>& expected, const std::vector<VECTOR>& actual) {
    int lit = 0;
    for (std::size_t p = 0; p < expected.size(); ++p) {
        ASSERT_EQ(actual[p].x, expected[p].x) << "pixel " << p;
        ASSERT_EQ(actual[p].y, expected[p].y) << "pixel " << p;
        ASSERT_EQ(actual[p].z, expected[p].z) << "pixel " << p;
        lit += expected[p].x + expected[p].y + expected[p].z > 0 ? 1 : 0;
    }
    // The comparison is over a picture, not over a black frame.
    EXPECT_GT(lit, 0);
}

// The picture traced by one worker per scene, worker w taking every rows w, w + n, ... of n.
std::vector<VECTOR> TraceOnWorkers(const std::vector<SCENE*>& scenes, const ObjectIndex* index) {
    std::vector<VECTOR> picture(WIDTH * HEIGHT, VECTOR{-1, -1, -1});
    std::vector<std::thread> workers;
    const int count = static_cast<int>(scenes.size());
    for (int w = 0; w < count; ++w) {
        workers.emplace_back(TraceRows, scenes[static_cast<std::size_t>(w)], w, count, &picture,
                             index);
    }
    for (std::thread& worker : workers) {
        worker.join();
    }
    return picture;
}

// The sample scene of the parameter and its picture traced alone, without an index.
class ParallelTraceTest : public testing::TestWithParam<const char*> {
  protected:
    void SetUp() override {
        FillLattice();
        std::string message;
        scene = lumo_test::LoadSample(alloc, GetParam(), &message);
        ASSERT_NE(scene, nullptr) << message;
        TraceRows(scene, 0, 1, &alone, nullptr);
    }
    void TearDown() override { ReleaseScene(alloc, scene); }

    HeapAllocator alloc;
    SCENE* scene = nullptr;
    std::vector<VECTOR> alone = std::vector<VECTOR>(WIDTH * HEIGHT);
};

TEST_P(ParallelTraceTest, CopiesTracedOnWorkersGiveTheSamePicture) {
    // The copies are made before any worker starts; each worker takes every fourth row.
    std::vector<SCENE*> copies;
    for (int w = 0; w < WORKERS; ++w) {
        copies.push_back(CloneScene(alloc, scene));
        ASSERT_NE(copies.back(), nullptr);
    }
    ExpectSamePicture(alone, TraceOnWorkers(copies, nullptr));
    for (SCENE* copy : copies) {
        ReleaseScene(alloc, copy);
    }
}

TEST_P(ParallelTraceTest, WorkersSharingAnIndexGiveThePlainPicture) {
    for (int leafSize : {1, ObjectIndex::DEFAULT_LEAF_SIZE}) {
        const ObjectIndex index(scene->objects, ObjectIndex::Options{leafSize});
        for (int workers : {1, 2, 3, 4, 8}) {
            SCOPED_TRACE(testing::Message() << workers << " workers, leaves of " << leafSize);
            std::vector<std::unique_ptr<TracingCopy>> copies;
            std::vector<SCENE*> scenes;
            for (int w = 0; w < workers; ++w) {
                copies.push_back(TracingCopy::Of(scene));
                ASSERT_NE(copies.back(), nullptr);
                scenes.push_back(copies.back()->scene());
            }
            ExpectSamePicture(alone, TraceOnWorkers(scenes, &index));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Samples, ParallelTraceTest,
                         testing::Values("demo.sc", "textures.sc", "cavity.sc", "mirrors.sc",
                                         "glass.sc", "quadric.sc"));

}  // namespace
