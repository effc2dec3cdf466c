#include "mpi/tracing_rank.h"

#include "mpi/block_messages.h"
#include "mpi/block_tracer.h"

namespace {

// How long the rank's own thread waits for a traced block before it looks for answers again.
constexpr std::chrono::milliseconds POLL_INTERVAL{1};

}  // namespace

TracingEnd TraceForCoordinator(const RenderJob& job, RenderStop& stop) {
    BlockTracer tracer(job);
    if (tracer.threads() == 0) {
        return TracingEnd::NoThreads;
    }
    // Every message sent is answered: REQUESTS_AHEAD requests to begin with, one for each
    // traced block.
    int sent = 0;
    int answered = 0;
    for (; sent < REQUESTS_AHEAD; ++sent) {
        SendTraced(nullptr, tracer.threads());
    }
    BlockReceiver answers;
    LastMeeting meeting;
    for (;;) {
        if (stop.Now() != StopReason::None) {
            return TracingEnd::Signalled;
        }
        bool busy = false;
        RowBlock block;
        if (answered < sent && answers.Poll(&block)) {
            ++answered;
            tracer.Add(block);  // a block of no rows: none left
            busy = true;
        }
        for (const TracedBlock& traced : tracer.TakeTraced()) {
            SendTraced(&traced, tracer.threads());
            ++sent;
            busy = true;
        }
        if (answered == sent && tracer.unfinished() == 0) {
            // The last answers said no rows are left: wait for the others to be done too.
            if (meeting.Held()) {
                return TracingEnd::Done;
            }
            tracer.WaitForTraced(POLL_INTERVAL);
            continue;
        }
        if (!busy) {
            tracer.WaitForTraced(POLL_INTERVAL);
        }
    }
}
