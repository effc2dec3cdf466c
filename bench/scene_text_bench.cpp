// Reading and writing a scene of 100,000 objects in the binary and in the text form, in
// memory (no disk): the binary writer and reader over a memory stream, the text writer into a
// string and the text reader from it. Each object is a sphere or a plane with one layer of
// two stops, at a position of its own, so every number is written out.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "core/scene/record_list.h"
#include "core/scene/scene_defaults.h"
#include "core/scene/scene_file.h"
#include "core/scene_text/scene_text.h"

namespace {

// Compares the cost of the two scene formats on the same generated scene. Each benchmark builds
// that scene outside its timed loop; the readers turn it into bytes or text first and release it,
// so that they time parsing alone. Scenes made while reading are released with the clock stopped.
constexpr int OBJECTS = 100000;

SCENE* BigScene(RecordAllocator& alloc) {
    auto* scene = NewRecord<SCENE>(alloc);
    SetSceneDefaults(scene);
    for (int i = 0; i < OBJECTS; ++i) {
        ED_OBJ* object = CreateInList(alloc, &scene->objects, static_cast<ED_OBJ*>(nullptr));
        // One object in five is a plane: 20,000 planes and 80,000 spheres.
        SetObjectDefaults(object, i % 5 == 0 ? TYPE_PLANE : TYPE_SPHERE);
        // For i = 100 this gives x = 37 - 1000 = -963, y = 3 * 1.25 = 3.75 and z = 50 + 9 = 59.
        object->pos = {i * 0.37 - 1000, (i % 97) * 1.25, 50.0 + i % 13};
        object->size = {1 + i % 7 * 0.5, 1, 1};
        TEX* tex = CreateInList(alloc, &object->tex, static_cast<TEX*>(nullptr));
        SetTexDefaults(tex);
        tex->func = static_cast<std::uint16_t>(i % 12);
        COL* low = CreateInList(alloc, &tex->cols, static_cast<COL*>(nullptr));
        SetColDefaults(low, 0);
        low->r = i % 256;
        // Inserted behind low, which keeps the stops in rising order, 0 and then 1.
        COL* high = CreateInList(alloc, &tex->cols, low);
        SetColDefaults(high, 1);
        high->b = (i * 7) % 256;
    }
    ED_OBJ* light = CreateInList(alloc, &scene->lights, static_cast<ED_OBJ*>(nullptr));
    SetObjectDefaults(light, TYPE_LIGHT);
    return scene;
}

std::vector<char> BinaryBytes(const SCENE* scene) {
    std::FILE* file = std::tmpfile();
    WriteScene(file, scene);
    // The stream started empty, so the position after writing is the number of bytes written. The
    // rewind is also what allows the switch from writing to reading.
    std::vector<char> bytes(static_cast<std::size_t>(std::ftell(file)));
    std::rewind(file);
    // A short read gives an empty result instead of a partly filled one.
    if (std::fread(bytes.data(), 1, bytes.size(), file) != bytes.size()) bytes.clear();
    std::fclose(file);
    return bytes;
}

std::string TextOf(const SCENE* scene) {
    std::string text;
    WriteSceneText(*scene, SceneTextStyle::Yaml, &text, nullptr);
    return text;
}

void BM_WriteBinary(benchmark::State& state) {
    HeapAllocator alloc;
    SCENE* scene = BigScene(alloc);
    // The extra byte leaves room for the null byte that fmemopen puts behind the data when a
    // written stream is flushed or closed. The bytes counter takes it off again.
    std::vector<char> buffer(BinaryBytes(scene).size() + 1);
    for (auto _ : state) {
        // A new stream per iteration starts at the beginning of the same buffer. Closing it stays
        // inside the timing, since the last buffered bytes may be copied only then.
        std::FILE* file = fmemopen(buffer.data(), buffer.size(), "wb");
        benchmark::DoNotOptimize(WriteScene(file, scene));
        std::fclose(file);
    }
    state.counters["bytes"] = static_cast<double>(buffer.size() - 1);
    ReleaseScene(alloc, scene);
}

void BM_ReadBinary(benchmark::State& state) {
    HeapAllocator alloc;
    SCENE* original = BigScene(alloc);
    std::vector<char> bytes = BinaryBytes(original);
    ReleaseScene(alloc, original);
    for (auto _ : state) {
        std::FILE* file = fmemopen(bytes.data(), bytes.size(), "rb");
        SCENE* scene = ReadScene(alloc, file, nullptr);
        std::fclose(file);
        // Without the pause, freeing 100,000 objects with their layers and stops would count as
        // reading time.
        state.PauseTiming();
        ReleaseScene(alloc, scene);
        state.ResumeTiming();
    }
}

void BM_WriteText(benchmark::State& state) {
    HeapAllocator alloc;
    SCENE* scene = BigScene(alloc);
    std::size_t size = 0;
    for (auto _ : state) {
        // The string starts empty in every iteration, so its growth is part of the measured cost.
        std::string text = TextOf(scene);
        size = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    state.counters["bytes"] = static_cast<double>(size);
    ReleaseScene(alloc, scene);
}

void BM_ReadText(benchmark::State& state) {
    HeapAllocator alloc;
    SCENE* original = BigScene(alloc);
    const std::string text = TextOf(original);
    ReleaseScene(alloc, original);
    for (auto _ : state) {
        SCENE* scene = ReadSceneText(alloc, text, nullptr);
        state.PauseTiming();
        ReleaseScene(alloc, scene);
        state.ResumeTiming();
    }
}

BENCHMARK(BM_WriteBinary)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadBinary)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadText)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
