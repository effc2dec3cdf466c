// Figures of the spatial index on the random-sphere scenes (bench/sphere_field.h), all in one
// process and on one thread:
//
//   BM_BuildIndex/N/T    building the index of N spheres (10 to 999,999) and the floor on T
//                        threads (one, and every core); the counters give its memory in bytes
//                        and per object
//   BM_ReadScene/N       reading the scene file of N spheres into records (heap allocator)
//   BM_Trace/N/index     a 320 x 180 picture through the index
//   BM_Trace/N/plain     the same picture with every ray testing every object (to 10,000)
//
// Whole pictures at 1920 x 1080, with lumo itself on one thread and on all cores, are timed by
// bench/time_spheres.sh.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <thread>

#include "bench/sphere_field.h"
#include "core/engine/noise.h"
#include "core/engine/object_index.h"
#include "core/engine/trace.h"
#include "core/scene/record_list.h"
#include "core/scene/scene_file.h"

namespace {

constexpr int WIDTH = 320;
constexpr int HEIGHT = 180;

// One scene per count, built once for all benchmarks and kept to the end of the program.
SCENE* Field(int spheres) {
    static HeapAllocator alloc;
    static std::map<int, SCENE*> scenes;
    SCENE*& scene = scenes[spheres];
    if (scene == nullptr) {
        scene = SphereField(alloc, spheres);
    }
    return scene;
}

void BM_BuildIndex(benchmark::State& state) {
    const SCENE* scene = Field(static_cast<int>(state.range(0)));
    const int threads = static_cast<int>(state.range(1));
    std::size_t bytes = 0;
    std::size_t objects = 0;
    for (auto _ : state) {
        const ObjectIndex index(scene->objects, ObjectIndex::Options{.threads = threads});
        bytes = index.MemoryBytes();
        objects = index.size();
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["bytes"] = static_cast<double>(bytes);
    state.counters["bytes/object"] = static_cast<double>(bytes) / static_cast<double>(objects);
}

void BM_ReadScene(benchmark::State& state) {
    std::FILE* file = std::tmpfile();
    if (file == nullptr || !WriteScene(file, Field(static_cast<int>(state.range(0))))) {
        state.SkipWithError("cannot write the scene file");
        return;
    }
    HeapAllocator alloc;
    for (auto _ : state) {
        std::rewind(file);
        SceneFileError error;
        SCENE* scene = ReadScene(alloc, file, &error);
        state.PauseTiming();
        if (scene == nullptr) {
            state.SkipWithError("cannot read the scene file");
            break;
        }
        ReleaseScene(alloc, scene);
        state.ResumeTiming();
    }
    state.counters["file_bytes"] = static_cast<double>(std::ftell(file));
    std::fclose(file);
}

void BM_Trace(benchmark::State& state) {
    FillLattice();
    SCENE* scene = Field(static_cast<int>(state.range(0)));
    const bool indexed = state.range(1) != 0;
    const ObjectIndex index(indexed ? scene->objects : nullptr);
    long long rays = 0;
    const SceneTracer tracer(scene, indexed ? &index : nullptr, &rays);
    double sum = 0;
    for (auto _ : state) {
        for (int j = 0; j < HEIGHT; ++j) {
            for (int i = 0; i < WIDTH; ++i) {
                const RAY ray = CameraRay(i - WIDTH / 2, HEIGHT / 2 - j, WIDTH, scene);
                const VECTOR c = Trace(ray, 0, tracer.context());
                sum += c.x + c.y + c.z;
            }
        }
    }
    benchmark::DoNotOptimize(sum);
    state.counters["rays/s"] =
        benchmark::Counter(static_cast<double>(rays), benchmark::Counter::kIsRate);
    state.counters["rays/pixel"] =
        static_cast<double>(rays) / (static_cast<double>(state.iterations()) * WIDTH * HEIGHT);
}

void Counts(benchmark::internal::Benchmark* b) {
    for (int n : {10, 100, 1000, 10000, 100000}) {
        b->Arg(n);
    }
}

// On one thread and on every core.
void BuildCounts(benchmark::internal::Benchmark* b) {
    b->ArgNames({"spheres", "threads"});
    const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    for (int n : {10, 100, 1000, 10000, 100000, 999999}) {
        b->Args({n, 1});
        if (cores > 1) {
            b->Args({n, cores});
        }
    }
}

void TraceCounts(benchmark::internal::Benchmark* b) {
    b->ArgNames({"spheres", "index"});
    for (int n : {10, 100, 1000, 10000, 100000}) {
        b->Args({n, 1});
        if (n <= 10000) {
            b->Args({n, 0});
        }
    }
}

BENCHMARK(BM_BuildIndex)->Apply(BuildCounts)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ReadScene)->Apply(Counts)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Trace)->Apply(TraceCounts)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
