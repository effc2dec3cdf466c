#include "win/tracer/tracer_test_support.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <regex>

#include "core/engine/trace.h"
#include "core/engine/vector.h"
#include "core/picture/colour_bytes.h"
#include "core/scene/record_list.h"
#include "core/scene/scene_defaults.h"
#include "platform/win16/harness.h"
#include "win/all_procs.h"
#include "win/new_records.h"
#include "win/project_history.h"
#include "win/project_state.h"
#include "win/resources/lumodlg.h"
#include "win/tracer/trace_state.h"
#include "win/tracer/trace_window.h"

TracerTest::TracerTest() : WorkbenchFixture(AllWorkbenchProcs()) {}

void TracerTest::SetUp() {
    ASSERT_NO_FATAL_FAILURE(WorkbenchFixture::SetUp());
    ASSERT_NO_FATAL_FAILURE(Choose(CMD_PROJECT_NEW));
    ASSERT_NE(Scene(), nullptr);
    BuildTestScene(Scene());
    // The test scene stands for one just opened: dropping it asks nothing.
    StartSceneHistory(project);
}

HWND TracerTest::OpenTracer(int width, int height) {
    std::vector<HWND> known;
    for (HWND w = FindWindow("TraceClass", nullptr); w; w = GetWindow(w, GW_HWNDNEXT)) {
        known.push_back(w);
    }
    EXPECT_TRUE(harness::ChooseMenuCommand(project, CMD_PROJECT_TRACER));
    harness::PumpUntilIdle();
    HWND tracer = 0;
    char className[50];
    for (HWND w = FindWindow("TraceClass", nullptr); w; w = GetWindow(w, GW_HWNDNEXT)) {
        GetClassName(w, className, sizeof className);
        if (std::string(className) != "TraceClass") continue;
        if (std::find(known.begin(), known.end(), w) == known.end()) tracer = w;
    }
    EXPECT_NE(tracer, 0);
    if (!tracer) return 0;

    RECT frame;
    RECT client;
    GetWindowRect(tracer, &frame);
    GetClientRect(tracer, &client);
    MoveWindow(tracer, frame.left, frame.top, width + (frame.right - frame.left) - client.right,
               height + (frame.bottom - frame.top) - client.bottom, TRUE);
    harness::PumpUntilIdle();
    GetClientRect(tracer, &client);
    EXPECT_EQ(client.right, width);
    EXPECT_EQ(client.bottom, height);
    return tracer;
}

void TraceToTheEnd(HWND tracer) {
    ASSERT_TRUE(harness::ChooseMenuCommand(tracer, CMD_TRACE));
    harness::PumpUntilIdle();
}

namespace {

// A new object of the type at pos, at the head of the list, whose first layer has the function
// and the size and one stop of the colour at stopPos; null when a record could not be made.
ED_OBJ* NewTexturedObject(ED_OBJ** list, std::uint16_t type, VECTOR pos, std::uint16_t func,
                          VECTOR texSize, double stopPos, COLORREF colour) {
    ED_OBJ* o = NewObject(list, type);
    if (!o) return nullptr;
    o->pos = pos;
    o->tex->func = func;
    o->tex->size = texSize;
    COL* stop = InsertStop(&o->tex->cols, stopPos);
    if (!stop) return nullptr;
    stop->r = GetRValue(colour);
    stop->g = GetGValue(colour);
    stop->b = GetBValue(colour);
    return o;
}

}  // namespace

void BuildTestScene(SCENE* scene) {
    ED_OBJ* sphere = NewTexturedObject(&scene->objects, TYPE_SPHERE, {5, 8, 0}, FUNC_CHESS,
                                       {9, 9, 9}, 0.9, RGB(255, 60, 10));
    ASSERT_NE(sphere, nullptr);
    sphere->size = {30, 30, 30};
    ASSERT_NE(NewTexturedObject(&scene->objects, TYPE_PLANE, {0, -25, 0}, FUNC_NOISE, {7, 7, 7},
                                0.1, RGB(20, 90, 200)),
              nullptr);

    ED_OBJ* light = NewObject(&scene->lights, TYPE_LIGHT);
    ASSERT_NE(light, nullptr);
    light->pos = {-80, 120, -150};
}

ED_OBJ* AddObject(RecordAllocator& alloc, ED_OBJ** head, ED_OBJ* after, std::uint16_t type,
                  VECTOR pos, VECTOR size, COLORREF colour) {
    ED_OBJ* o = CreateInList(alloc, head, after);
    if (!o) return nullptr;
    SetObjectDefaults(o, type);
    o->pos = pos;
    o->size = size;
    TEX* tex = CreateInList(alloc, &o->tex, static_cast<TEX*>(nullptr));
    if (!tex) return nullptr;
    SetTexDefaults(tex);
    COL* col = CreateInList(alloc, &tex->cols, static_cast<COL*>(nullptr));
    if (!col) return nullptr;
    SetColDefaults(col, 0.5);
    col->r = GetRValue(colour);
    col->g = GetGValue(colour);
    col->b = GetBValue(colour);
    return o;
}

std::vector<COLORREF> EnginePicture(SCENE* scene, int width, int height) {
    std::vector<COLORREF> picture;
    for (int line = 0; line < height; ++line) {
        for (int i = 0; i < width; ++i) {
            const RAY ray = CameraRay(i - width / 2, height / 2 - line, width, scene);
            const BGR bgr = ColourToBGR(Trace(ray, 0, {scene}));
            picture.push_back(RGB(bgr.r, bgr.g, bgr.b));
        }
    }
    return picture;
}

std::vector<COLORREF> ShownLine(HWND hwnd, int line, int width) {
    std::vector<COLORREF> shown;
    for (int i = 0; i < width; ++i) shown.push_back(harness::Pixel(hwnd, i, line));
    return shown;
}

std::vector<COLORREF> PictureLine(const std::vector<COLORREF>& picture, int line, int width) {
    return {picture.begin() + line * width, picture.begin() + (line + 1) * width};
}

namespace {

// Idle moments a watch or an EveryIdleUntil step may take before it gives up. A trace passes
// one idle moment per pixel: 15000 for the largest picture of these tests, a few thousand more
// with a second window's trace nested in it. A step still asking for more after this many
// waits for something that will never come (a lost next-line command, a window that never
// opens): it fails the test and stops queueing itself, so the loop that runs it ends instead
// of spinning for ever.
constexpr int IDLE_BUDGET = 500000;

// Runs step at the next idle moment and at every later one until it returns true; after
// IDLE_BUDGET moments in vain the test fails with failure()'s text.
void IdleUntil(std::function<bool()> step, std::function<std::string()> failure,
               int idleLeft = IDLE_BUDGET) {
    harness::QueueStep([step, failure, idleLeft] {
        if (step()) return;
        if (idleLeft == 1) {
            ADD_FAILURE() << failure();
            return;
        }
        IdleUntil(step, failure, idleLeft - 1);
    });
}

struct Watch {
    HWND tracer;
    std::vector<std::string>* titles;
    std::function<void(const std::string&)> onTitle;
    std::uint16_t runBefore;  // the window's trace number when the watch was queued
    bool started = false;
};

// One idle moment of a watch: records a changed title; true when the watch is over.
bool WatchStep(Watch& watch) {
    if (!IsWindow(watch.tracer)) return true;
    const TRACESTATE* state = TraceStateOf(watch.tracer);
    const bool running = state && state->running;
    // A new trace number shows a trace that began (and perhaps ended) between two idle
    // moments, so even a trace that ran unseen ends the watch.
    if (running || (state && state->run != watch.runBefore)) watch.started = true;
    if (!watch.started) return false;
    const std::string title = harness::Text(watch.tracer);
    if (watch.titles->empty() || watch.titles->back() != title) {
        watch.titles->push_back(title);
        if (watch.onTitle) watch.onTitle(title);
    }
    // The trace has ended: its last title (the elapsed time, or the line it stopped in) is the
    // one just recorded.
    return !running;
}

}  // namespace

void WatchTrace(HWND tracer, std::vector<std::string>* titles,
                std::function<void(const std::string&)> onTitle) {
    const TRACESTATE* state = TraceStateOf(tracer);
    auto watch = std::make_shared<Watch>(
        Watch{tracer, titles, std::move(onTitle), state ? state->run : std::uint16_t(0)});
    IdleUntil([watch] { return WatchStep(*watch); },
              [watch] {
                  return "The watched trace " +
                         std::string(watch->started ? "never ended" : "never began") + " within " +
                         std::to_string(IDLE_BUDGET) + " idle moments; last title \"" +
                         harness::Text(watch->tracer) + "\".";
              });
}

void EveryIdleUntil(std::function<bool()> step) {
    IdleUntil(std::move(step), [] {
        return "An idle step waited " + std::to_string(IDLE_BUDGET) + " idle moments in vain.";
    });
}

std::vector<std::string> LineTitles(int first, int last, int height) {
    std::vector<std::string> titles;
    for (int line = first; line <= last; ++line) {
        titles.push_back(std::to_string(line) + "/" + std::to_string(height));
    }
    return titles;
}

bool IsElapsedTitle(const std::string& title) {
    static const std::regex elapsed("[0-9]{2,}:[0-9]{2}:[0-9]{2}");
    return std::regex_match(title, elapsed);
}
