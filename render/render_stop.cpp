/*
 * Maps any nonzero StopSignal() to one reason, whichever signal came.
 */
#include "render/render_stop.h"

#include "platform/dos/stop_signal.h"

StopReason SignalStop::Now() { return StopSignal() != 0 ? StopReason::Signal : StopReason::None; }
