// One step of the workbench's undo history at 10 and at 10,000 objects: recording a step
// after a drag, an insert and a delete (snapshot of the scene, the stretch that changed), one
// step back or forward (the scene made again from its snapshot, the old one released, as the
// project does), and the check before New, Open, Close and Exit whether the scene changed.
// Every object is a sphere with one layer and one colour stop, as the editor inserts them.
// Counters: step_bytes is what the history keeps for the step; snapshot_bytes what it keeps
// of the scene beside its steps (once for the current scene; once more for the saved one).

#include <benchmark/benchmark.h>

#include "core/scene/record_list.h"
#include "core/scene/scene_defaults.h"
#include "core/scene/scene_snapshot.h"
#include "win/scene_history.h"

namespace {

ED_OBJ* AddSphere(RecordAllocator& alloc, ED_OBJ** head, int i) {
    ED_OBJ* object = CreateInList(alloc, head, static_cast<ED_OBJ*>(nullptr));
    SetObjectDefaults(object, TYPE_SPHERE);
    object->pos = {i * 0.37 - 1000, (i % 97) * 1.25, 50.0 + i % 13};
    TEX* tex = CreateInList(alloc, &object->tex, static_cast<TEX*>(nullptr));
    SetTexDefaults(tex);
    SetColDefaults(CreateInList(alloc, &tex->cols, static_cast<COL*>(nullptr)), 0.5);
    return object;
}

SCENE* Scene(RecordAllocator& alloc, int objects) {
    auto* scene = NewRecord<SCENE>(alloc);
    SetSceneDefaults(scene);
    for (int i = 0; i < objects; ++i) AddSphere(alloc, &scene->objects, i);
    ED_OBJ* light = CreateInList(alloc, &scene->lights, static_cast<ED_OBJ*>(nullptr));
    SetObjectDefaults(light, TYPE_LIGHT);
    return scene;
}

ED_OBJ* Middle(SCENE* scene, int objects) {
    ED_OBJ* o = scene->objects;
    for (int i = 0; i < objects / 2; ++i) o = o->next;
    return o;
}

// What every benchmark starts from: a scene of state.range(0) spheres and a history started on
// it, keeping maxSteps steps; the scene (whichever it is by then) is released at the end.
struct Started {
    Started(const benchmark::State& state, std::size_t maxSteps = SceneHistory::MAX_STEPS)
        : objects(static_cast<int>(state.range(0))),
          scene(Scene(heap, objects)),
          history(maxSteps) {
        history.Start(scene);
    }
    ~Started() { ReleaseScene(heap, scene); }
    Started(const Started&) = delete;
    Started& operator=(const Started&) = delete;

    HeapAllocator heap;
    int objects;
    SCENE* scene;
    SceneHistory history;
};

void Counters(benchmark::State& state, std::size_t stepBytes, const SCENE* scene) {
    state.counters["step_bytes"] = static_cast<double>(stepBytes);
    state.counters["snapshot_bytes"] = static_cast<double>(SnapshotScene(*scene)->size());
}

// A drag moved the middle object: the step is recorded at the button's release.
void RecordDrag(benchmark::State& state) {
    Started s(state, 1);  // the step just recorded, alone: its bytes are the counter
    ED_OBJ* dragged = Middle(s.scene, s.objects);
    double x = 0;
    for (auto _ : state) {
        dragged->pos.x = ++x;
        benchmark::DoNotOptimize(s.history.Record(s.scene));
    }
    Counters(state, s.history.StepBytes(), s.scene);
}
BENCHMARK(RecordDrag)->Arg(10)->Arg(10000)->Unit(benchmark::kMicrosecond);

// An insert at the head and the delete of that object, each recorded.
void RecordInsertAndDelete(benchmark::State& state) {
    Started s(state, 1);
    std::size_t insertBytes = 0;
    for (auto _ : state) {
        AddSphere(s.heap, &s.scene->objects, 7);
        s.history.Record(s.scene);
        insertBytes = s.history.StepBytes();
        ReleaseObject(s.heap, &s.scene->objects, s.scene->objects);
        s.history.Record(s.scene);
    }
    Counters(state, insertBytes, s.scene);
}
BENCHMARK(RecordInsertAndDelete)->Arg(10)->Arg(10000)->Unit(benchmark::kMicrosecond);

// One step back or forward after a drag: Undo and Redo take turns, each making the scene
// again and releasing the one it replaces.
void UndoOrRedoStep(benchmark::State& state) {
    Started s(state);
    Middle(s.scene, s.objects)->pos.x = 12345;
    s.history.Record(s.scene);
    bool back = true;
    for (auto _ : state) {
        SCENE* restored = back ? s.history.Undo(s.heap, s.scene) : s.history.Redo(s.heap, s.scene);
        if (!restored) {
            state.SkipWithError("no step");
            break;
        }
        ReleaseScene(s.heap, s.scene);
        s.scene = restored;
        back = !back;
    }
    Counters(state, s.history.StepBytes(), s.scene);
}
BENCHMARK(UndoOrRedoStep)->Arg(10)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The question before a scene goes: does it differ from what was last saved?
void ChangedSinceSaved(benchmark::State& state) {
    Started s(state);
    Middle(s.scene, s.objects)->pos.y = 1;
    for (auto _ : state) benchmark::DoNotOptimize(s.history.Changed(s.scene));
}
BENCHMARK(ChangedSinceSaved)->Arg(10)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
