#include "win/tracer/trace_window.h"

#include <ctime>
#include <new>

#include "win/project_state.h"
#include "win/resources/lumodlg.h"
#include "win/tracer/elapsed.h"
#include "win/tracer/live_window.h"
#include "win/tracer/pic_buffer.h"
#include "win/tracer/save_picture.h"
#include "win/tracer/trace_line.h"
#include "win/tracer/trace_state.h"
#include "win/tracer/tracer_index.h"

namespace {

std::uint32_t Now() { return static_cast<std::uint32_t>(std::time(nullptr)); }

std::uint16_t NextRun(std::uint16_t run) {
    ++run;
    return run == 0 ? 1 : run;
}

LRESULT OnCreate(HWND hwnd) {
    // Without its state the window cannot work: refuse the creation, so that the project
    // reports that the tracer window could not be opened.
    TRACESTATE* state = CreateStateBlock<TRACESTATE>(hwnd);
    if (!state) return -1;

    RECT client;
    GetClientRect(hwnd, &client);
    state->width = static_cast<std::uint16_t>(client.right);
    state->height = static_cast<std::uint16_t>(client.bottom);
    state->running = 0;
    // Without its index the window still traces, with the plain search.
    state->index = new (std::nothrow) TracerIndex;
    HDC windowDC = GetDC(hwnd);
    state->memDC = CreateCompatibleDC(windowDC);
    ReleaseDC(hwnd, windowDC);
    SetPicBuffer(hwnd, state->memDC, state->width, state->height);
    FillBlack(state->memDC, state->width, state->height, GetStockObject(BLACK_BRUSH));
    return 0;
}

void OnDestroy(HWND hwnd, TRACESTATE* state) {
    if (!state) return;
    delete state->index;
    state->index = nullptr;
    ReleaseLive(state);
    DeletePicture(state->memDC);
    DestroyStateBlock(hwnd);
}

void OnPaint(HWND hwnd, const TRACESTATE* state) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    if (state) BitBlt(dc, 0, 0, state->width, state->height, state->memDC, 0, 0, SRCCOPY);
    EndPaint(hwnd, &ps);
}

void FinishTrace(HWND hwnd, TRACESTATE* state) {
    state->running = 0;
    ReleaseTraceIndex(state);
    char text[ELAPSED_TEXT_SIZE];
    SetWindowText(hwnd, FormatElapsed(state->start, Now(), text));
}

// A fresh black picture of the current client size and line 0 of a new trace. A trace still
// running is cancelled: its line in progress returns as soon as it sees the new trace number,
// and its queued CMD_NEXT_LINE carries the old number and is dropped.
void StartTrace(HWND hwnd, TRACESTATE* state) {
    NewClientSizedPicture(hwnd, state);
    state->running = 1;
    state->line = 0;
    state->run = NextRun(state->run);
    state->start = Now();
    if (state->height == 0) {
        // A client area without lines (a minimised window) has nothing to trace.
        FinishTrace(hwnd, state);
        return;
    }
    TraceLine(hwnd, state);
}

void NextLine(HWND hwnd, TRACESTATE* state, LPARAM lParam) {
    if (LOWORD(lParam) != state->run) return;
    if (!state->running) {
        // Stopped between two lines: the index is no longer needed.
        ReleaseTraceIndex(state);
        return;
    }
    ++state->line;
    if (state->line < state->height) {
        TraceLine(hwnd, state);
    } else {
        FinishTrace(hwnd, state);
    }
}

void OnCommand(HWND hwnd, TRACESTATE* state, WPARAM id, LPARAM lParam) {
    // Menu commands and CMD_NEXT_LINE only; control notifications carry a code in the high
    // word.
    if (HIWORD(lParam) != 0 || !state) return;
    switch (id) {
        case CMD_TRACE:
            StopLive(hwnd, state);
            StartTrace(hwnd, state);
            break;
        case CMD_STOP:
            state->running = 0;
            StopLive(hwnd, state);
            break;
        case CMD_SAVE_TGA:
            SavePictureTGA(hwnd, state);
            break;
        case CMD_TRACE_CLOSE:
            state->running = 0;
            StopLive(hwnd, state);
            DestroyWindow(hwnd);
            break;
        case CMD_LIVE_TRACE:
            StopLive(hwnd, state);
            StartLive(hwnd, state);
            break;
        case CMD_NEXT_LINE:
            NextLine(hwnd, state, lParam);
            break;
        default:
            break;
    }
}

}  // namespace

LRESULT TRACEWINPROC(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    TRACESTATE* state = TraceStateOf(hwnd);
    switch (message) {
        case WM_CREATE:
            return OnCreate(hwnd);
        case WM_DESTROY:
            OnDestroy(hwnd, state);
            return 0;
        case WM_SIZE:
            InvalidateRect(hwnd, nullptr, TRUE);
            return 0;
        case WM_PAINT:
            OnPaint(hwnd, state);
            return 0;
        case WM_COMMAND:
            OnCommand(hwnd, state, wParam, lParam);
            return 0;
        case WM_TIMER:
            if (state && wParam == LIVE_TIMER) LiveTick(hwnd, state);
            return 0;
        default:
            return DefWindowProc(hwnd, message, wParam, lParam);
    }
}
