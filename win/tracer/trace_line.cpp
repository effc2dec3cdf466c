#include "win/tracer/trace_line.h"

#include <cstdio>

#include "core/engine/trace.h"
#include "core/engine/vector.h"
#include "core/picture/colour_bytes.h"
#include "win/accelerators.h"
#include "win/project_state.h"
#include "win/resources/lumodlg.h"

namespace {

// Whether the line may go on after the pending messages were dispatched.
enum class LineFate { Continue, Abandon };

// Dispatches every pending message of the program. Every message taken is dispatched (the
// quit message is put back for the program's main loop) before the window is checked, so
// nothing is lost when the line is abandoned. Handles carry a generation count: IsWindow stays
// false once the window is destroyed, even when a new window takes its table slot, and only
// while it is true is the state block alive.
LineFate DrainMessages(HWND hwnd, const TRACESTATE* state, std::uint16_t run) {
    MSG msg;
    for (;;) {
        const BOOL got = PeekMessage(&msg, 0, 0, 0, PM_REMOVE);
        const bool quit = got && msg.message == WM_QUIT;
        if (quit) {
            PostQuitMessage(static_cast<int>(msg.wParam));
        } else if (got) {
            DispatchWorkbenchMessage(&msg);
        }
        if (!IsWindow(hwnd)) return LineFate::Abandon;
        // Trace was chosen again: the new trace owns the picture and the line count.
        if (state->run != run) return LineFate::Abandon;
        if (!got || quit) return LineFate::Continue;
    }
}

COLORREF PixelColour(SCENE* scene, int x, int y, int width) {
    if (!scene) return RGB(0, 0, 0);
    const BGR bgr = ColourToBGR(Trace(CameraRay(x, y, width, scene), 0, {scene}));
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

    // Pixel offsets from the picture centre, halves truncated toward zero; CameraRay scales y
    // by the scene's aspect ratio.
    const int y = height / 2 - line;
    for (int i = 0; i < width; ++i) {
        // Only this window's own end stops the line: a WM_CLOSE dispatched here for another
        // window (a second tracer, a dialog) leaves it to run to its last pixel.
        if (DrainMessages(hwnd, state, run) == LineFate::Abandon) return;
        // The project may have closed or replaced its scene (or an editor changed it) while
        // messages were dispatched, so the scene is read again for every pixel: a pointer
        // kept from the start of the line could point at released records.
        scene = ProjectSceneOf(hwnd);
        if ((scene != nullptr) != haveScene) {
            haveScene = scene != nullptr;
            SetLineTitle(hwnd, line, height, haveScene);
        }
        SetPixel(state->memDC, i, line, PixelColour(scene, i - width / 2, y, width));
    }

    HDC windowDC = GetDC(hwnd);
    BitBlt(windowDC, 0, line, width, 1, state->memDC, 0, line, SRCCOPY);
    ReleaseDC(hwnd, windowDC);

    if (state->running) PostMessage(hwnd, WM_COMMAND, CMD_NEXT_LINE, MAKELPARAM(run, 0));
}
