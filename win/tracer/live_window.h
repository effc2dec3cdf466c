#pragma once

// The tracer window's live picture ("&Live"): the project's scene traced on every core from a
// copy of it, coarse to fine (live_trace.h), into the window's picture, which "Save as TGA"
// saves as it saves a traced one. After every change of the scene (a drag step, a dialog, an
// undo, another scene: the project's revision or scene differs) the picture starts again at
// its coarsest pass. The window looks for changes and takes the new pixels on a timer, so the
// program's own thread does nothing else for it and stays free for the user.
//
// The picture is the client area's size when "&Live" was chosen. The title tells the pass
// shown: "Live 1/8", "Live 1/4", "Live 1/2", and "Live 1/1" for the finished picture, which is
// the picture "&Trace" traces, pixel for pixel; "Live - no scene" while the project holds none.
// "&Trace", "&Stop" and "&Close" end the live picture.

#include "platform/win16/win16.h"
#include "win/tracer/trace_state.h"

// The timer through which the window takes the live picture's pixels, and its interval.
constexpr UINT LIVE_TIMER = 1;
constexpr UINT LIVE_TIMER_MS = 15;

void StartLive(HWND hwnd, TRACESTATE* state);
void StopLive(HWND hwnd, TRACESTATE* state);
// WM_TIMER: starts again after a change, takes the new pixels and shows them.
void LiveTick(HWND hwnd, TRACESTATE* state);
// Frees the live tracer (WM_DESTROY).
void ReleaseLive(TRACESTATE* state);
