// Workers that each trace their own copy of a scene get the colours of one caller tracing the
// scene alone: tracing writes only the scratch roots of the copy it is given and reads the
// shared lattice.

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "core/engine/noise.h"
#include "core/engine/trace.h"
#include "core/scene/record_list.h"
#include "core/scene/scene_clone.h"
#include "testing/scene_files.h"

namespace {

constexpr int WIDTH = 80;
constexpr int HEIGHT = 50;
constexpr int WORKERS = 4;

// Every row of the picture traced over the scene, rows first..last step apart.
void TraceRows(SCENE* scene, int first, int step, std::vector<VECTOR>* picture) {
    for (int j = first; j < HEIGHT; j += step) {
        for (int i = 0; i < WIDTH; ++i) {
            RAY ray = CameraRay(i - WIDTH / 2, HEIGHT / 2 - j, WIDTH, scene);
            (*picture)[static_cast<std::size_t>(j * WIDTH + i)] = Trace(ray, 0, {scene});
        }
    }
}

class ParallelTraceTest : public testing::TestWithParam<const char*> {
  protected:
    void SetUp() override { FillLattice(); }
};

TEST_P(ParallelTraceTest, CopiesTracedOnWorkersGiveTheSamePicture) {
    HeapAllocator alloc;
    std::string message;
    SCENE* scene = lumo_test::LoadSample(alloc, GetParam(), &message);
    ASSERT_NE(scene, nullptr) << message;

    std::vector<VECTOR> alone(WIDTH * HEIGHT);
    TraceRows(scene, 0, 1, &alone);

    // The copies are made before any worker starts; each worker takes every fourth row.
    std::vector<SCENE*> copies;
    for (int w = 0; w < WORKERS; ++w) {
        copies.push_back(CloneScene(alloc, scene));
        ASSERT_NE(copies.back(), nullptr);
    }
    std::vector<VECTOR> together(WIDTH * HEIGHT, VECTOR{-1, -1, -1});
    std::vector<std::thread> workers;
    for (int w = 0; w < WORKERS; ++w) {
        workers.emplace_back(TraceRows, copies[static_cast<std::size_t>(w)], w, WORKERS, &together);
    }
    for (std::thread& worker : workers) {
        worker.join();
    }

    int lit = 0;
    for (std::size_t p = 0; p < alone.size(); ++p) {
        ASSERT_EQ(together[p].x, alone[p].x) << GetParam() << " pixel " << p;
        ASSERT_EQ(together[p].y, alone[p].y) << GetParam() << " pixel " << p;
        ASSERT_EQ(together[p].z, alone[p].z) << GetParam() << " pixel " << p;
        lit += alone[p].x + alone[p].y + alone[p].z > 0 ? 1 : 0;
    }
    // The comparison is over a picture, not over a black frame.
    EXPECT_GT(lit, 0) << GetParam();
    for (SCENE* copy : copies) {
        ReleaseScene(alloc, copy);
    }
    ReleaseScene(alloc, scene);
}

INSTANTIATE_TEST_SUITE_P(Samples, ParallelTraceTest,
                         testing::Values("demo.sc", "textures.sc", "cavity.sc", "mirrors.sc",
                                         "glass.sc", "quadric.sc"));

}  // namespace
