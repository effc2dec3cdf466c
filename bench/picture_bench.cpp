// Picture file figures: writing a 1920 x 1080 picture of the demo scene as TGA and as PNG, the
// way lumo writes it (row by row through the picture file, ended complete). The rows are traced
// once, before the timing, by lumo's own render loop on every core.
//
//   build/bench/lumo_picture_bench [--benchmark_repetitions=5]

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "core/engine/noise.h"
#include "core/picture/picture_format.h"
#include "core/scene/record_list.h"
#include "dos/dos_test_support.h"
#include "render/picture_outputs.h"
#include "render/render.h"
#include "testing/scene_files.h"

namespace {

// Both formats are fed from one shared row buffer: the first benchmark to run has the scene traced
// into it, and each run checks its size, writes the rows to a temporary file once per iteration,
// then reports that file's size and removes it.
constexpr int WIDTH = 1920;
constexpr int HEIGHT = 1080;

const std::vector<std::uint8_t>& DemoRows() {
    // Initialised on the first call only, so the second format reuses the rows; a failed load is
    // kept as well and not retried.
    static const std::vector<std::uint8_t> rows = [] {
        FillLattice();
        HeapAllocator alloc;
        SCENE* scene = lumo_test::LoadSample(alloc, "demo.sc");
        KeptRows kept(WIDTH);
        if (scene == nullptr) {
            return kept.bytes;
        }
        std::FILE* quiet = std::fopen("/dev/null", "w");
        Console console(quiet, ConsoleCharset::Bytes);
        SignalStop stop;
        PictureOutputs outputs(console, WIDTH, HEIGHT, nullptr, &kept);
        // hardware_concurrency() may return 0 when the count is unknown, hence the floor of one
        // thread.
        const int threads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
        Render(RenderJob{scene, WIDTH, HEIGHT, scene->aspect, threads}, outputs, stop);
        std::fclose(quiet);
        ReleaseScene(alloc, scene);
        return kept.bytes;
    }();
    return rows;
}

void BM_WritePicture(benchmark::State& state, const char* extension) {
    const std::vector<std::uint8_t>& rows = DemoRows();
    // Three bytes a pixel make 6,220,800 bytes; with exactly that size, every row pointer below
    // stays inside the buffer.
    if (rows.size() != 3u * WIDTH * HEIGHT) {
        state.SkipWithError("the demo scene could not be traced");
        return;
    }
    const std::string name =
        (std::filesystem::temp_directory_path() / ("lumo_picture_bench" + std::string(extension)))
            .string();
    PictureRecord record{"samples/demo.sc", 0, WIDTH, HEIGHT, 1.0, 1};
    for (auto _ : state) {
        PictureStatus status;
        // Creating, ending and destroying the file are all timed, along with its rows.
        std::unique_ptr<PictureFile> file = CreatePictureFile(
            PictureFormatOf(name), name, record, PictureReplacement::AsTraced, &status);
        for (int k = 0; file != nullptr && k < HEIGHT; ++k) {
            // A row is 5,760 bytes, so the last one, k = 1079, starts at 6,215,040.
            file->WriteRow(rows.data() + 3 * static_cast<std::size_t>(WIDTH) * k);
        }
        if (file == nullptr || file->End(HEIGHT) != PictureStatus::Ok) {
            state.SkipWithError("the picture could not be written");
            break;
        }
    }
    std::error_code error;
    // Read before the removal and outside the timing; the error_code overloads report a missing
    // file without throwing.
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(name, error));
    std::filesystem::remove(name, error);
}

// Wall-clock time also counts waiting on the file system, which CPU time would miss.
BENCHMARK_CAPTURE(BM_WritePicture, tga, ".tga")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_WritePicture, png, ".png")->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
