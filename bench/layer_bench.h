#pragma once

// The entry of a benchmark program that runs on the window layer: headless unless a window
// system is there, the registered benchmarks run inside the layer's entry, after the program's
// own set-up and before its tear-down.
//
//     int main(int argc, char** argv) { return RunOnLayer(argc, argv, SetUp, TearDown); }

#include <benchmark/benchmark.h>

#include <cstdlib>

#include "platform/win16/win16.h"

namespace layer_bench {

struct Program {
    int argc;
    char** argv;
    bool (*setUp)(HINSTANCE);  // false: the benchmarks do not run, the program ends with 1
    void (*tearDown)();
};

inline Program& TheProgram() {
    static Program program;
    return program;
}

inline int PASCAL BenchMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    Program& p = TheProgram();
    if (!p.setUp(instance)) return 1;
    benchmark::Initialize(&p.argc, p.argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    p.tearDown();
    return 0;
}

}  // namespace layer_bench

inline int RunOnLayer(int argc, char** argv, bool (*setUp)(HINSTANCE), void (*tearDown)()) {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
    layer_bench::TheProgram() = {argc, argv, setUp, tearDown};
    return Win16Main(argc, argv, layer_bench::BenchMain);
}
