// The workbench at 1,000, 10,000 and 100,000 objects, run headless: an editor window's full
// repaint, a pick (a click on empty space, so every object is projected), one drag step (the
// mouse move with its broadcast and the repaint that follows it; also at 10 objects, and while
// a 640 x 480 tracer window traces live), the recording of a drag at 10 and 10,000 objects,
// a tracer window's line, its
// line after an object moved, the check of its index and its whole picture, each with the plain
// search and with the index, and reading a scene file into the workbench's records. The scenes
// are the seeded random spheres of testing/random_scene.h; the editor's drawing area is
// 600 x 400 pixels and the tracer's picture 160 x 120.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>

#include "bench/layer_bench.h"
#include "core/scene/record_list.h"
#include "core/scene/scene_file.h"
#include "platform/win16/win16.h"
#include "testing/random_scene.h"
#include "win/editor/editor_procs.h"
#include "win/editor/editor_state.h"
#include "win/editor/picking.h"
#include "win/editor/selection.h"
#include "win/project_history.h"
#include "win/project_state.h"
#include "win/record_alloc.h"
#include "win/resources/lumodlg.h"
#include "win/scene_edit.h"
#include "win/tracer/live_window.h"
#include "win/tracer/trace_line.h"
#include "win/tracer/trace_state.h"
#include "win/tracer/tracer_index.h"
#include "win/tracer/tracer_procs.h"
#include "win/window_walk.h"
#include "win/winmain.h"

namespace {

HWND project;
HWND editor;
HWND tracer;

void SizeClient(HWND hwnd, int w, int h);

constexpr int AREA_WIDTH = 600;
constexpr int AREA_HEIGHT = 400;
constexpr int PICTURE_WIDTH = 160;
constexpr int PICTURE_HEIGHT = 120;

// The scenes are made with the workbench's own record allocator, as opening their files would
// make them (where the records lie matters to the tracer's search); each is made once.
SCENE* SceneOf(int objects) {
    static std::map<int, SCENE*> scenes;
    SCENE*& scene = scenes[objects];
    if (!scene) scene = RandomScene(RecordAlloc(), objects, 21);
    return scene;
}

// Puts the scene into the project, as opening it would, without giving the project the
// ownership: Detach takes it back before the project could release it.
void Attach(SCENE* scene) {
    ProjectStateOf(project)->scene = scene;
    SendToClass("EditClass", WM_COMMAND, CMD_ATTACH_SCENE, reinterpret_cast<LPARAM>(scene));
}
void Detach() {
    SendToClass("EditClass", WM_COMMAND, CMD_DETACH_SCENE, 0);
    ProjectStateOf(project)->scene = nullptr;
}

void Drain() {
    MSG msg;
    while (PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
}

void Repaint(benchmark::State& state) {
    Attach(SceneOf(static_cast<int>(state.range(0))));
    for (auto _ : state) SendMessage(editor, WM_PAINT, 0, 0);
    Detach();
}

void Pick(benchmark::State& state) {
    SCENE* scene = SceneOf(static_cast<int>(state.range(0)));
    Attach(scene);
    const EDITSTATE& edit = *EditStateOf(editor);
    // Far outside the area, so nothing is hit and every record is projected.
    for (auto _ : state) benchmark::DoNotOptimize(PickObject(edit, -1000, -1000));
    Detach();
}

// Drag steps of the scene's first object, back and forth so that it stays where it was, each
// with the repaint the broadcast asked for; afterEach() runs after every step.
template <class AfterEach>
void DragSteps(benchmark::State& state, AfterEach afterEach) {
    SCENE* scene = SceneOf(static_cast<int>(state.range(0)));
    Attach(scene);
    ED_OBJ* dragged = scene->objects;
    const VECTOR start = dragged->pos;
    SelectedObject() = dragged;
    EditStateOf(editor)->lastMouse = {300, 200};
    int x = 300;
    for (auto _ : state) {
        x = x == 300 ? 302 : 300;
        SendMessage(editor, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x, 200));
        UpdateWindow(editor);
        afterEach();
    }
    Drain();
    dragged->pos = start;
    SelectedObject() = nullptr;
    Detach();
}

void DragStep(benchmark::State& state) {
    DragSteps(state, [] {});
}

// One drag step as DragStep, while a tracer window of 640 x 480 shows the live picture: after
// each step its timer's tick starts the picture again (the scene's copy, on the program's
// thread) and takes the pixels traced since the last tick. The editor's frame rate while the
// window traces live is DragStep's time over this one.
void DragStepWhileLive(benchmark::State& state) {
    SizeClient(tracer, 640, 480);
    SendMessage(tracer, WM_COMMAND, CMD_LIVE_TRACE, 0);
    DragSteps(state, [] { SendMessage(tracer, WM_TIMER, LIVE_TIMER, 0); });
    SendMessage(tracer, WM_COMMAND, CMD_STOP, 0);
    SizeClient(tracer, PICTURE_WIDTH, PICTURE_HEIGHT);
}

// Recording a drag at the button's release, as the editor does after its drag steps went
// through the scene's entry point: one step of two positions, at any size of scene. Compare
// with DragStep at 10 objects.
void RecordDrag(benchmark::State& state) {
    SCENE* scene = SceneOf(static_cast<int>(state.range(0)));
    Attach(scene);
    StartSceneHistory(project);
    ED_OBJ* dragged = scene->objects;
    const VECTOR start = dragged->pos;
    double x = start.x;
    for (auto _ : state) {
        MoveSceneObject(editor, dragged, {x += 1, start.y, start.z});
        RecordSceneStep(editor);
    }
    dragged->pos = start;
    StartSceneHistory(project);
    Detach();
}

// The tracer window's search: range(1) 0 tests every object for every ray (as before the
// window had an index), 1 traces through the window's index.
TracerIndex& TracerSearch(const benchmark::State& state) {
    TracerIndex& index = *TraceStateOf(tracer)->index;
    index.SetSearch(state.range(1) ? TracerIndex::Search::Indexed : TracerIndex::Search::Plain);
    return index;
}

// One line in the middle of the picture, as a running trace traces it (so the index is kept
// from one line to the next); the next line's command it posts is taken off the queue.
void TraceOneLine(TRACESTATE* trace) {
    trace->running = 1;
    trace->line = PICTURE_HEIGHT / 2;
    TraceLine(tracer, trace);
    MSG msg;
    while (PeekMessage(&msg, tracer, WM_COMMAND, WM_COMMAND, PM_REMOVE)) {
    }
}

void EndTrace(TRACESTATE* trace) {
    trace->running = 0;
    ReleaseTraceIndex(trace);
}

// One line of a running trace: with the index, its cost is the line's pixels and the check of
// the index at the line's start (the index is built before the timing starts).
void TracerLine(benchmark::State& state) {
    Attach(SceneOf(static_cast<int>(state.range(0))));
    TracerSearch(state);
    TRACESTATE* trace = TraceStateOf(tracer);
    TraceOneLine(trace);
    for (auto _ : state) TraceOneLine(trace);
    EndTrace(trace);
    Detach();
}

// One line after an object was moved, as a drag between two lines moves it: the check finds
// the change and the index is built again before the line is traced.
void TracerLineAfterMove(benchmark::State& state) {
    SCENE* scene = SceneOf(static_cast<int>(state.range(0)));
    Attach(scene);
    TracerSearch(state);
    TRACESTATE* trace = TraceStateOf(tracer);
    ED_OBJ* moved = scene->objects;
    const VECTOR start = moved->pos;
    for (auto _ : state) {
        moved->pos.x = moved->pos.x == start.x ? start.x + 1 : start.x;
        TraceOneLine(trace);
    }
    moved->pos = start;
    EndTrace(trace);
    Detach();
}

// The check of the index alone, when nothing changed: what every pixel before which a message
// was dispatched costs on top of its trace.
void TracerIndexCheck(benchmark::State& state) {
    SCENE* scene = SceneOf(static_cast<int>(state.range(0)));
    TracerIndex index;
    index.Update(scene);
    for (auto _ : state) index.Update(scene);
    state.counters["index_bytes"] = static_cast<double>(index.MemoryBytes());
}

// A whole picture of 160 x 120 from the Trace command to the elapsed time in the title, the
// window's next-line commands dispatched by the program's loop; with the index, building it
// for the first line is part of it.
void TracerPicture(benchmark::State& state) {
    Attach(SceneOf(static_cast<int>(state.range(0))));
    TracerSearch(state);
    for (auto _ : state) {
        SendMessage(tracer, WM_COMMAND, CMD_TRACE, 0);
        Drain();
    }
    Detach();
}

// Reading a scene file of the random spheres into the workbench's records, and releasing them.
void ReadIntoWorkbench(benchmark::State& state) {
    std::FILE* file = std::tmpfile();
    if (!file || !WriteScene(file, SceneOf(static_cast<int>(state.range(0))))) {
        state.SkipWithError("cannot write the scene");
        return;
    }
    for (auto _ : state) {
        std::rewind(file);
        SceneFileError error;
        SCENE* scene = ReadScene(RecordAlloc(), file, &error);
        if (!scene) {
            state.SkipWithError("the workbench's allocator could not hold the scene");
            break;
        }
        ReleaseScene(RecordAlloc(), scene);
    }
    std::fclose(file);
}

void Sizes(benchmark::internal::Benchmark* b) {
    b->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
}
BENCHMARK(Repaint)->Apply(Sizes);
BENCHMARK(Pick)->Apply(Sizes);
BENCHMARK(DragStep)->Apply(Sizes);
BENCHMARK(DragStep)->Arg(10)->Unit(benchmark::kMicrosecond);
BENCHMARK(RecordDrag)->Arg(10)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(DragStepWhileLive)->Apply(Sizes)->UseRealTime();
// Sizes, each with the plain search (0) and with the index (1).
void SizesBothWays(benchmark::internal::Benchmark* b) {
    b->ArgNames({"objects", "index"});
    for (int objects : {1000, 10000, 100000}) {
        for (int index : {0, 1}) b->Args({objects, index});
    }
    b->Unit(benchmark::kMillisecond);
}
BENCHMARK(TracerLine)->Apply(SizesBothWays);
BENCHMARK(TracerLineAfterMove)->Apply(SizesBothWays);
BENCHMARK(TracerIndexCheck)->Apply(Sizes)->Unit(benchmark::kMicrosecond);
// A picture of 100,000 objects takes half a minute with the plain search: one is enough.
BENCHMARK(TracerPicture)->Apply(SizesBothWays)->Iterations(1);
BENCHMARK(ReadIntoWorkbench)->Apply(Sizes);

// Sizes a window so that its client area is w x h (plus `extra` rows below).
void SizeClient(HWND hwnd, int w, int h) {
    RECT outer, client;
    GetWindowRect(hwnd, &outer);
    GetClientRect(hwnd, &client);
    MoveWindow(hwnd, outer.left, outer.top, w + (outer.right - outer.left) - client.right,
               h + (outer.bottom - outer.top) - client.bottom, TRUE);
}

SCENE* ownScene;  // the project's own empty scene, aside while the big ones are shown

bool SetUp(HINSTANCE instance) {
    WorkbenchProcs procs = ShellOnlyProcs();
    AddEditorProcs(procs);
    AddTracerProcs(procs);
    project = StartWorkbench(instance, procs);
    if (!project) return false;
    SendMessage(project, WM_COMMAND, CMD_PROJECT_NEW, 0);
    SendMessage(project, WM_COMMAND, CMD_PROJECT_EDITOR, 0);
    SendMessage(project, WM_COMMAND, CMD_PROJECT_TRACER, 0);
    Drain();
    editor = FindWindow("EditClass", nullptr);
    tracer = FindWindow("TraceClass", nullptr);
    if (!editor || !tracer) return false;
    // The editor's client area is its drawing area plus the tool strip below it.
    const EDITSTATE& edit = *EditStateOf(editor);
    RECT client;
    GetClientRect(editor, &client);
    SizeClient(editor, AREA_WIDTH, AREA_HEIGHT + client.bottom - edit.area.bottom);
    SizeClient(tracer, PICTURE_WIDTH, PICTURE_HEIGHT);
    Drain();
    SendMessage(tracer, WM_COMMAND, CMD_TRACE, 0);  // a picture of the new size
    SendMessage(tracer, WM_COMMAND, CMD_STOP, 0);
    Drain();
    ownScene = ProjectStateOf(project)->scene;
    return true;
}

void TearDown() {
    ProjectStateOf(project)->scene = ownScene;
    EndWorkbench();
}

}  // namespace

int main(int argc, char** argv) { return RunOnLayer(argc, argv, SetUp, TearDown); }
