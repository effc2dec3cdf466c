#pragma once

// What ends a tracing before its picture is complete. lumo stops for a key or a stop signal, a
// rank of lumo-mpi for a stop signal; the render loops ask through this and know neither the
// keyboard nor the signals.

enum class StopReason {
    None,    // go on tracing
    Key,     // a key was pressed
    Signal,  // a stop signal arrived (platform/dos/stop_signal.h)
};

class RenderStop {
  public:
    virtual ~RenderStop() = default;
    // Asked after every pixel the calling thread traces, so it must cost next to nothing.
    virtual StopReason AfterPixel() = 0;
    // Asked by a thread that hands over rows traced elsewhere: after each row and every few
    // milliseconds while it waits for one.
    virtual StopReason Now() = 0;
};

// The stop signals alone: a program with no keyboard to watch.
class SignalStop final : public RenderStop {
  public:
    StopReason AfterPixel() override { return Now(); }
    StopReason Now() override;
};
