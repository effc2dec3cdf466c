#include "win/tracer/live_window.h"

#include <cstdio>
#include <new>

#include "win/project_state.h"
#include "win/scene_edit.h"
#include "win/tracer/live_trace.h"
#include "win/tracer/pic_buffer.h"

namespace {

void ShowStep(HWND hwnd, TRACESTATE* state, int step, bool haveScene) {
    if (step == state->liveStep && haveScene) return;
    state->liveStep = static_cast<std::uint16_t>(step);
    char title[32];
    if (!haveScene) {
        std::snprintf(title, sizeof title, "Live - no scene");
    } else {
        std::snprintf(title, sizeof title, "Live 1/%d", step ? step : LiveTrace::COARSEST_STEP);
    }
    SetWindowText(hwnd, title);
}

// Starts the picture again from the project's scene as it is now.
void Restart(HWND hwnd, TRACESTATE* state) {
    SCENE* scene = ProjectSceneOf(hwnd);
    state->liveScene = scene;
    state->liveRevision = SceneRevision(hwnd);
    state->liveStep = 0xFFFF;  // the title is set anew
    if (!scene) {
        state->live->Stop();
        ShowStep(hwnd, state, 0, false);
        return;
    }
    state->live->Restart(scene, state->width, state->height);
    ShowStep(hwnd, state, 0, true);
}

// The pixels that changed since the last tick, into the picture and onto the screen.
void ShowChanges(HWND hwnd, TRACESTATE* state) {
    const std::vector<LiveTrace::Change> changes = state->live->TakeChanges();
    if (changes.empty()) return;
    HDC windowDC = GetDC(hwnd);
    for (const LiveTrace::Change& c : changes) {
        const BGR* p = c.pixels.data();
        for (int y = c.y; y < c.y + c.height; ++y)
            for (int x = c.x; x < c.x + c.width; ++x, ++p)
                SetPixel(state->memDC, x, y, RGB(p->r, p->g, p->b));
        BitBlt(windowDC, c.x, c.y, c.width, c.height, state->memDC, c.x, c.y, SRCCOPY);
    }
    ReleaseDC(hwnd, windowDC);
}

}  // namespace

void StartLive(HWND hwnd, TRACESTATE* state) {
    // A line-by-line trace ends: its line in progress and its queued next line see the new
    // trace number and stop.
    state->running = 0;
    ++state->run;
    if (state->run == 0) state->run = 1;
    if (!state->live) state->live = new (std::nothrow) LiveTrace;
    if (!state->live) return;
    NewClientSizedPicture(hwnd, state);
    Restart(hwnd, state);
    SetTimer(hwnd, LIVE_TIMER, LIVE_TIMER_MS, nullptr);
}

void StopLive(HWND hwnd, TRACESTATE* state) {
    if (!state->live) return;
    KillTimer(hwnd, LIVE_TIMER);
    state->live->Stop();
    ShowChanges(hwnd, state);  // what was traced up to the stop
    delete state->live;
    state->live = nullptr;
}

void LiveTick(HWND hwnd, TRACESTATE* state) {
    if (!state->live) return;
    if (ProjectSceneOf(hwnd) != state->liveScene || SceneRevision(hwnd) != state->liveRevision)
        Restart(hwnd, state);
    ShowChanges(hwnd, state);
    if (state->liveScene) ShowStep(hwnd, state, state->live->DoneStep(), true);
}

void ReleaseLive(TRACESTATE* state) {
    delete state->live;
    state->live = nullptr;
}
