// Engine figures: rays per second over whole 320 x 200 pictures of the sample scenes (and of
// two scenes built here, which need no files), and the cost of one call of the noise
// functions and of a colour-table lookup.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "core/engine/colour_table.h"
#include "core/engine/noise.h"
#include "core/engine/trace.h"
#include "core/scene/record_list.h"
#include "core/scene/scene_defaults.h"
#include "testing/scene_files.h"

namespace {

// Times the ray tracer on whole pictures and the noise and colour-table functions on single calls.
// main fills the noise lattice first, then builds or loads the scenes and registers one picture
// benchmark for each, handing it the scene's pointer. The scenes therefore have to stay allocated
// until the run has ended; they are then released through the allocator that made them. The
// picture benchmarks share one tracing loop, and the noise benchmarks share one set of sample
// points.
constexpr int WIDTH = 320;
constexpr int HEIGHT = 200;

// Traces every pixel of the picture once; returns the number of rays followed.
long long TracePicture(SCENE* scene, double* checksum) {
    long long rays = 0;
    double sum = 0;
    for (int j = 0; j < HEIGHT; ++j) {
        for (int i = 0; i < WIDTH; ++i) {
            // Positions are counted from the centre of the picture with y upward: i = 0..319
            // becomes -160..159 and j = 0..199 becomes 100..-99, so the first row is the top one.
            RAY ray = CameraRay(i - WIDTH / 2, HEIGHT / 2 - j, WIDTH, scene);
            VECTOR c = Trace(ray, 0, {scene, nullptr, {}, &rays});
            // Every colour goes into the sum, which the caller passes to DoNotOptimize; without a
            // use of the results the compiler could drop tracing work.
            sum += c.x + c.y + c.z;
        }
    }
    *checksum = sum;
    return rays;
}

void BM_TracePicture(benchmark::State& state, SCENE* scene) {
    long long rays = 0;
    long long primary = 0;
    for (auto _ : state) {
        double checksum = 0;
        rays += TracePicture(scene, &checksum);
        // 64,000 camera rays per picture, the base for rays/pixel below.
        primary += WIDTH * HEIGHT;
        benchmark::DoNotOptimize(checksum);
    }
    // kIsRate divides the total by the measured time. rays/pixel is a plain ratio instead, so it
    // describes the scene and not the speed of the machine.
    state.counters["primary_rays/s"] =
        benchmark::Counter(static_cast<double>(primary), benchmark::Counter::kIsRate);
    state.counters["all_rays/s"] =
        benchmark::Counter(static_cast<double>(rays), benchmark::Counter::kIsRate);
    state.counters["rays/pixel"] = static_cast<double>(rays) / static_cast<double>(primary);
}

struct Colour {
    double r, g, b, a;
};

// Puts the object at the head of its list, so a list ends up in the reverse order of the calls.
// The object gets one layer with a single stop at 0.5; callers that want a second colour append it
// with AddStop through the returned pointer.
ED_OBJ* AddObject(RecordAllocator& alloc, ED_OBJ** head, std::uint16_t type, VECTOR pos,
                  VECTOR size, Colour colour) {
    ED_OBJ* o = CreateInList(alloc, head, static_cast<ED_OBJ*>(nullptr));
    SetObjectDefaults(o, type);
    o->pos = pos;
    o->size = size;
    TEX* tex = CreateInList(alloc, &o->tex, static_cast<TEX*>(nullptr));
    SetTexDefaults(tex);
    COL* c = CreateInList(alloc, &tex->cols, static_cast<COL*>(nullptr));
    SetColDefaults(c, 0.5);
    c->r = colour.r;
    c->g = colour.g;
    c->b = colour.b;
    c->a = colour.a;
    return o;
}

// Appends behind the last stop without sorting, so callers pass positions in rising order, such as
// 1.0 after the 0.5 that AddObject sets. With an empty list last stays null and the stop becomes
// the first.
void AddStop(RecordAllocator& alloc, TEX* tex, double pos, Colour colour) {
    COL* last = tex->cols;
    while (last != nullptr && last->next != nullptr) last = last->next;
    COL* c = CreateInList(alloc, &tex->cols, last);
    SetColDefaults(c, pos);
    c->r = colour.r;
    c->g = colour.g;
    c->b = colour.b;
    c->a = colour.a;
}

// A tiled floor, a mirror ball, a glass ball and a plain ball under two lights.
SCENE* BuildBalls(RecordAllocator& alloc) {
    SCENE* scene = NewRecord<SCENE>(alloc);
    SetSceneDefaults(scene);
    scene->aspect = 1.0;
    ED_OBJ* floor =
        AddObject(alloc, &scene->objects, TYPE_PLANE, {0, -20, 0}, {0, 1, 0}, {60, 70, 95, 0});
    floor->tex->func = FUNC_CHESS;
    floor->tex->size = {10, 10, 10};
    AddStop(alloc, floor->tex, 1.0, {235, 225, 200, 0});
    AddObject(alloc, &scene->objects, TYPE_SPHERE, {-25, -5, 30}, {15, 0, 0}, {40, 40, 50, 0})
        ->tex->reflection = 0.8;
    AddObject(alloc, &scene->objects, TYPE_SPHERE, {25, -8, 20}, {12, 0, 0}, {170, 230, 240, 190});
    AddObject(alloc, &scene->objects, TYPE_SPHERE, {0, 10, 60}, {14, 0, 0}, {200, 80, 60, 0});
    AddObject(alloc, &scene->lights, TYPE_LIGHT, {-70, 90, -60}, {1, 1, 1}, {170, 160, 140, 0});
    AddObject(alloc, &scene->lights, TYPE_LIGHT, {80, 50, -30}, {1, 1, 1}, {60, 60, 120, 0});
    return scene;
}

// Balls with the noise-driven textures and a distorted back wall.
SCENE* BuildNoiseBalls(RecordAllocator& alloc) {
    SCENE* scene = NewRecord<SCENE>(alloc);
    SetSceneDefaults(scene);
    scene->aspect = 1.0;
    ED_OBJ* wall =
        AddObject(alloc, &scene->objects, TYPE_PLANE, {0, 0, 150}, {0, 0, -1}, {40, 30, 60, 0});
    // The pattern and the distortion share one field, joined by a bitwise or.
    wall->tex->func = FUNC_WOOD | DIST_TURB;
    wall->tex->size = {5, 5, 5};
    wall->tex->dist_factor = 0.3;
    AddStop(alloc, wall->tex, 1.0, {230, 210, 240, 0});
    const std::uint16_t funcs[] = {FUNC_NOISE, FUNC_TURBULENCE, FUNC_DNOISE, FUNC_WAVES,
                                   FUNC_MANDELBROT | DIST_NOISE};
    // Centres at x = -40, -20, 0, 20 and 40 with size 9 leave a gap of 2 between neighbours. The
    // bound has to match the length of funcs.
    for (int i = 0; i < 5; ++i) {
        ED_OBJ* ball = AddObject(alloc, &scene->objects, TYPE_SPHERE, {-40.0 + 20 * i, 0, 20},
                                 {9, 0, 0}, {20, 40, 120, 0});
        ball->tex->func = funcs[i];
        ball->tex->size = {2, 2, 2};
        AddStop(alloc, ball->tex, 1.0, {250, 230, 120, 0});
    }
    AddObject(alloc, &scene->lights, TYPE_LIGHT, {-60, 80, -80}, {1, 1, 1}, {150, 150, 150, 0});
    return scene;
}

// Points spread over a few lattice periods, so that every call reads other cells.
std::vector<VECTOR> SamplePoints() {
    std::vector<VECTOR> points;
    for (int i = 0; i < 1024; ++i) {
        points.push_back(VECTOR{i * 0.37 - 150, i * 0.11 + 3.3, 77.7 - i * 0.23});
    }
    return points;
}

// Each iteration calls the function at the next of the sample points.
template <class Function>
void AtSamplePoints(benchmark::State& state, Function function) {
    const std::vector<VECTOR> points = SamplePoints();
    std::size_t i = 0;
    for (auto _ : state) {
        // The mask wraps the index, so call 1024 reads point 0 again. It works because the number
        // of points is a power of two, and has to change together with the count in SamplePoints.
        benchmark::DoNotOptimize(function(points[i++ & 1023]));
    }
}

void BM_Noise(benchmark::State& state) { AtSamplePoints(state, Noise); }

void BM_Turbulence(benchmark::State& state) {
    // Read once before the timed loop and captured by value, so the loop measures the call alone.
    const double depth = static_cast<double>(state.range(0));
    AtSamplePoints(state, [depth](VECTOR p) { return Turbulence(p, depth); });
}

void BM_DNoise(benchmark::State& state) { AtSamplePoints(state, DNoise); }

// A table of the given number of evenly spaced stops, looked up at values over 0..1.
void BM_ColorAt(benchmark::State& state) {
    HeapAllocator alloc;
    TEX* tex = NewRecord<TEX>(alloc);
    SetTexDefaults(tex);
    int stops = static_cast<int>(state.range(0));
    for (int s = 0; s < stops; ++s) {
        // A single stop sits at 0.5, because the formula would divide 0 by 0. Three stops land at
        // 0, 0.5 and 1.
        AddStop(alloc, tex, stops == 1 ? 0.5 : s / (stops - 1.0), {s * 10.0, 255.0 - s, 7.0, 0});
    }
    std::size_t i = 0;
    for (auto _ : state) {
        // Steps through 1024 values from 0 to exactly 1, both ends included, then starts again.
        double v = static_cast<double>(i++ & 1023) / 1023.0;
        benchmark::DoNotOptimize(ColorAt(tex->cols, v));
    }
    // The stops go first, since the head of their list lies inside the layer's record.
    ReleaseList(alloc, &tex->cols);
    ReleaseRecord(alloc, tex);
}

}  // namespace

int main(int argc, char** argv) {
    FillLattice();
    HeapAllocator alloc;
    std::vector<SCENE*> scenes;

    SCENE* balls = BuildBalls(alloc);
    SCENE* noiseBalls = BuildNoiseBalls(alloc);
    scenes.push_back(balls);
    scenes.push_back(noiseBalls);
    benchmark::RegisterBenchmark("Trace320x200/built:balls", BM_TracePicture, balls)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Trace320x200/built:noise_balls", BM_TracePicture, noiseBalls)
        ->Unit(benchmark::kMillisecond);

    for (const std::string& path : lumo_test::SampleSceneFiles()) {
        std::string message;
        SCENE* scene = lumo_test::LoadScene(alloc, path, &message);
        // A sample that can't be loaded is reported and left out; the other scenes are still
        // measured.
        if (scene == nullptr) {
            std::fprintf(stderr, "%s\n", message.c_str());
            continue;
        }
        scenes.push_back(scene);
        std::string name = "Trace320x200/sample:" + std::filesystem::path(path).filename().string();
        benchmark::RegisterBenchmark(name.c_str(), BM_TracePicture, scene)
            ->Unit(benchmark::kMillisecond);
    }

    benchmark::RegisterBenchmark("Noise", BM_Noise);
    benchmark::RegisterBenchmark("Turbulence", BM_Turbulence)->Arg(2)->Arg(20)->Arg(1000);
    benchmark::RegisterBenchmark("DNoise", BM_DNoise);
    benchmark::RegisterBenchmark("ColorAt", BM_ColorAt)->Arg(1)->Arg(2)->Arg(3)->Arg(8);

    // Takes the library's own options out of argv; whatever is left over is unrecognised and ends
    // the program with 1 before anything is timed.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    for (SCENE* scene : scenes) ReleaseScene(alloc, scene);
    return 0;
}
