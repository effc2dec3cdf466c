#include "win/tracer/trace_line.h"

#include <cstdio>

#include "core/engine/trace.h"
#include "core/engine/vector.h"
#include "core/picture/colour_bytes.h"
#include "win/accelerators.h"
#include "win/project_state.h"
#include "win/resources/lumodlg.h"
#include "win/scene_edit.h"
#include "win/tracer/tracer_index.h"

namespace {

// What the pending messages left of the line: nothing dispatched, something dispatched (the
// scene's records may have changed), or the line is to be abandoned.
enum class Drained { Nothing, Dispatched, Abandon };

// Dispatches every pending message of the program. Every message taken is dispatched (the
// quit message is put back for the program's main loop) before the window is checked, so
// nothing is lost when the line is abandoned. Handles carry a generation count: IsWindow stays
// false once the window is destroyed, even when a new window takes its table slot, and only
// while it is true is the state block alive.
Drained DrainMessages(HWND hwnd, const TRACESTATE* state, std::uint16_t run) {
    MSG msg;
    bool dispatched = false;
    for (;;) {
        const BOOL got = PeekMessage(&msg, 0, 0, 0, PM_REMOVE);
        const bool quit = got && msg.message == WM_QUIT;
        if (quit) {
            PostQuitMessage(static_cast<int>(msg.wParam));
        } else if (got) {
            DispatchWorkbenchMessage(&msg);
            dispatched = true;
        }
        if (!IsWindow(hwnd)) return Drained::Abandon;
        // Trace was chosen again: the new trace owns the picture and the line count.
        if (state->run != run) return Drained::Abandon;
        if (!got || quit) return dispatched ? Drained::Dispatched : Drained::Nothing;
    }
}

// The scene's records change only while a message is handled: after one was, the index is
// made that of the objects as they are now.
TraceContext UpdatedContext(HWND hwnd, TRACESTATE* state, SCENE* scene) {
    if (!state->index) return TraceContext{scene};
    state->index->Update(scene, SceneRevision(hwnd));
    return state->index->Context(scene);
}

// What a line's pixels are traced with: the search and the scene's camera, its rotation worked
// out once rather than for every pixel. Both are taken again after a message was handled, which
// may have changed the camera as well as the objects.
struct LineTracing {
    TraceContext context;
    PictureCamera camera;
};

LineTracing TracingNow(HWND hwnd, TRACESTATE* state, SCENE* scene, int width) {
    LineTracing tracing{UpdatedContext(hwnd, state, scene), {}};
    if (scene) tracing.camera = CameraOf(scene, width, scene->aspect);
    return tracing;
}

COLORREF PixelColour(const LineTracing& tracing, int x, int y) {
    if (!tracing.context.scene) return RGB(0, 0, 0);
    // Whole offsets: the ray CameraRay gives, to the last bit.
    const RAY ray = CameraRayThrough(x, y, tracing.camera);
    const BGR bgr = ColourToBGR(Trace(ray, 0, tracing.context));
    return RGB(bgr.r, bgr.g, bgr.b);
}

}  // namespace

void SetLineTitle(HWND hwnd, int line, int height, bool haveScene) {
    char title[40];
    std::snprintf(title, sizeof title, haveScene ? "%d/%d" : "%d/%d - no scene", line, height);
    SetWindowText(hwnd, title);
}

void TraceLine(HWND hwnd, TRACESTATE* state) {
    const std::uint16_t run = state->run;
    const int line = state->line;
    const int width = state->width;
    const int height = state->height;

    SCENE* scene = ProjectSceneOf(hwnd);
    bool haveScene = scene != nullptr;
    SetLineTitle(hwnd, line, height, haveScene);
    // Messages were handled since the last line.
    LineTracing tracing = TracingNow(hwnd, state, scene, width);

    // Pixel offsets from the picture centre, halves truncated toward zero; the camera scales y
    // by the scene's aspect ratio.
    const int y = height / 2 - line;
    for (int i = 0; i < width; ++i) {
        // Only this window's own end stops the line: a WM_CLOSE dispatched here for another
        // window (a second tracer, a dialog) leaves it to run to its last pixel.
        const Drained drained = DrainMessages(hwnd, state, run);
        if (drained == Drained::Abandon) return;
        if (drained == Drained::Dispatched) {
            // The project may have closed or replaced its scene, or an editor changed its
            // records: the scene is read again and the index brought up to date, since the
            // scene and the index of the last pixel could hold released records.
            scene = ProjectSceneOf(hwnd);
            if ((scene != nullptr) != haveScene) {
                haveScene = scene != nullptr;
                SetLineTitle(hwnd, line, height, haveScene);
            }
            tracing = TracingNow(hwnd, state, scene, width);
        }
        SetPixel(state->memDC, i, line, PixelColour(tracing, i - width / 2, y));
    }

    HDC windowDC = GetDC(hwnd);
    BitBlt(windowDC, 0, line, width, 1, state->memDC, 0, line, SRCCOPY);
    ReleaseDC(hwnd, windowDC);

    if (state->running) {
        PostMessage(hwnd, WM_COMMAND, CMD_NEXT_LINE, MAKELPARAM(run, 0));
    } else {
        ReleaseTraceIndex(state);
    }
}

void ReleaseTraceIndex(TRACESTATE* state) {
    if (state->index) state->index->Release();
}
