// The tracer window's live picture at 100,000 spheres (the sphere field of the index
// benchmarks), 640 x 480, on every core: from the restart after a drag step (which takes the
// copy of the scene on the calling thread) to the first, coarse picture (1/8 of the
// resolution), and to the finished picture; and the restart alone, the time the program's own
// thread gives to each change. Wall-clock times; the counter `threads` is the cores used.

#include <benchmark/benchmark.h>

#include <chrono>

#include "bench/sphere_field.h"
#include "win/tracer/live_trace.h"

namespace {

constexpr int WIDTH = 640;
constexpr int HEIGHT = 480;

SCENE* Field(int spheres) {
    static HeapAllocator heap;
    static SCENE* scene = nullptr;
    static int made = 0;
    if (made != spheres) {
        if (scene) ReleaseScene(heap, scene);
        scene = SphereField(heap, spheres);
        scene->aspect = 1.3;
        made = spheres;
    }
    return scene;
}

// Each iteration moves one sphere (a drag step) and restarts, then waits for the pass of
// `step`.
void AfterADragStep(benchmark::State& state, int step) {
    SCENE* scene = Field(static_cast<int>(state.range(0)));
    ED_OBJ* dragged = scene->objects->next;
    LiveTrace live;
    for (auto _ : state) {
        dragged->pos.x += 0.5;
        const auto start = std::chrono::steady_clock::now();
        live.Restart(scene, WIDTH, HEIGHT);
        live.WaitForStep(step);
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        live.WaitForStep(1);  // the next iteration starts from a finished picture
    }
    state.counters["threads"] = live.threads();
}

void FirstCoarsePicture(benchmark::State& state) {
    AfterADragStep(state, LiveTrace::COARSEST_STEP);
}
void FinishedPicture(benchmark::State& state) { AfterADragStep(state, 1); }

// What a drag step costs the program's thread: the restart alone, while the picture before it
// is still being traced.
void Restart(benchmark::State& state) {
    SCENE* scene = Field(static_cast<int>(state.range(0)));
    ED_OBJ* dragged = scene->objects->next;
    LiveTrace live;
    live.Restart(scene, WIDTH, HEIGHT);
    for (auto _ : state) {
        dragged->pos.x += 0.5;
        live.Restart(scene, WIDTH, HEIGHT);
    }
    live.WaitForStep(1);
}

BENCHMARK(FirstCoarsePicture)->Arg(100000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(FinishedPicture)->Arg(100000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(Restart)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
