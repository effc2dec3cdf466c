#pragma once

// The per-window state of a tracer window (class TraceClass).
//
// The block is a per-window state block as state_block.h describes.

#include <cstdint>

#include "core/scene/records.h"
#include "platform/win16/win16.h"
#include "win/state_block.h"

class LiveTrace;
class TracerIndex;

struct TRACESTATE {
    HDC memDC;              // off-screen context holding the picture bitmap
    std::uint32_t start;    // time() when the current trace began
    std::uint16_t height;   // picture size in pixels: the client area at creation or at the
    std::uint16_t width;    // last Trace command, not the current window size
    std::uint16_t line;     // the line being traced, 0 = top
    std::uint16_t running;  // 1 while a trace is in progress
    // Number of the current trace, carried in the low word of lParam by every posted
    // CMD_NEXT_LINE. Trace chosen again starts a new number, so a next-line command still
    // queued from the earlier trace is recognised and dropped. Never 0.
    std::uint16_t run;
    // The spatial index the window traces through (tracer_index.h), made at WM_CREATE and
    // deleted at WM_DESTROY; it holds an index only while a trace runs. Null (there was no
    // memory for it): every pixel takes the plain search.
    TracerIndex* index;
    // The live picture (live_window.h): its tracer while the window shows one (null
    // otherwise), the project's scene and revision it was started from, and the step of the
    // pass the title shows.
    LiveTrace* live;
    SCENE* liveScene;
    std::uint32_t liveRevision;
    std::uint16_t liveStep;
};

// The state block of a tracer window, null before WM_CREATE has stored it.
inline TRACESTATE* TraceStateOf(HWND hwnd) { return StateBlockOf<TRACESTATE>(hwnd); }
