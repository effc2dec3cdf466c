#pragma once

// One line of a tracer window's picture.

#include "platform/win16/win16.h"
#include "win/tracer/trace_state.h"

// Traces the state's current line of the project's scene into the picture, dispatching every
// pending message of the program before each pixel, copies the line to the window and, while
// the trace is running, posts CMD_NEXT_LINE for the next one.
//
// The title shows "line/height" during the line ("line/height - no scene" while the project
// holds no scene: such pixels are black).
//
// Pixels are traced through the window's spatial index (state->index), checked against the
// scene's objects at the start of the line and after every pixel before which a message was
// dispatched, and rebuilt when they changed: the pixels are those of the plain search. A line
// after which no further one follows (the trace was stopped) releases the index.
//
// A message dispatched inside the line may destroy the window (Close, WM_CLOSE) or start a
// new trace (Trace): TraceLine then returns at once, without touching the window, the state
// or the picture again, and posts nothing.
void TraceLine(HWND hwnd, TRACESTATE* state);

// The title TraceLine shows for a line.
void SetLineTitle(HWND hwnd, int line, int height, bool haveScene);

// Frees the index of the window's state, if it holds one: the next line builds it again.
void ReleaseTraceIndex(TRACESTATE* state);
