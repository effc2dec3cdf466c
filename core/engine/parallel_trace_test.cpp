// Workers that all trace one scene get the colours of one caller tracing the scene alone:
// tracing only reads the scene, the index and the shared lattice, whatever the number of
// workers, and leaves every byte of the records as it was.

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "core/engine/noise.h"
#include "core/engine/object_index.h"
#include "core/engine/trace.h"
#include "core/scene/record_list.h"
#include "core/scene/scene_clone.h"
#include "testing/scene_files.h"

namespace {

constexpr int WIDTH = 80;
constexpr int HEIGHT = 50;
constexpr int WORKERS = 4;

// Every row of the picture traced over the scene, rows first..last step apart, through the
// index when there is one.
void TraceRows(const SCENE* scene, int first, int step, std::vector<VECTOR>* picture,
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

// The picture traced by count workers over the one scene, worker w taking every rows w,
// w + n, ... of n.
std::vector<VECTOR> TraceOnWorkers(const SCENE* scene, int count, const ObjectIndex* index) {
    std::vector<VECTOR> picture(WIDTH * HEIGHT, VECTOR{-1, -1, -1});
    std::vector<std::thread> workers;
    for (int w = 0; w < count; ++w) {
        workers.emplace_back(TraceRows, scene, w, count, &picture, index);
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

// The bytes of every object record of the list at head and of the lists below it.
void CollectRecords(const ED_OBJ* head, std::vector<ED_OBJ>* records) {
    for (const ED_OBJ* o = head; o != nullptr; o = o->next) {
        records->push_back(*o);
        CollectRecords(o->operands, records);
    }
}

std::vector<ED_OBJ> Records(const SCENE* scene) {
    std::vector<ED_OBJ> records;
    CollectRecords(scene->objects, &records);
    CollectRecords(scene->lights, &records);
    return records;
}

TEST_P(ParallelTraceTest, WorkersSharingTheSceneGiveThePlainPicture) {
    const std::vector<ED_OBJ> before = Records(scene);
    for (int workers : {2, 4, 8}) {
        SCOPED_TRACE(testing::Message() << workers << " workers");
        ExpectSamePicture(alone, TraceOnWorkers(scene, workers, nullptr));
    }
    // Tracing wrote nothing into the records, not even the scratch roots.
    const std::vector<ED_OBJ> after = Records(scene);
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t r = 0; r < before.size(); ++r) {
        EXPECT_EQ(std::memcmp(&after[r], &before[r], sizeof(ED_OBJ)), 0) << "record " << r;
    }
}

TEST_P(ParallelTraceTest, WorkersSharingAnIndexGiveThePlainPicture) {
    for (int leafSize : {1, ObjectIndex::DEFAULT_LEAF_SIZE}) {
        const ObjectIndex index(scene->objects, ObjectIndex::Options{leafSize});
        for (int workers : {1, 2, 3, 4, 8}) {
            SCOPED_TRACE(testing::Message() << workers << " workers, leaves of " << leafSize);
            ExpectSamePicture(alone, TraceOnWorkers(scene, workers, &index));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Samples, ParallelTraceTest,
                         testing::Values("demo.sc", "textures.sc", "cavity.sc", "mirrors.sc",
                                         "glass.sc", "quadric.sc"));

}  // namespace
