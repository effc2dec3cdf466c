#include "mpi/coordinator.h"

#include <vector>

#include "mpi/block_messages.h"
#include "mpi/block_tracer.h"
#include "mpi/row_blocks.h"

namespace {

// How long rank 0 waits for a block of its own threads before it looks for messages again:
// short against the time a block takes, so a rank's answer is never held up for long.
constexpr std::chrono::milliseconds POLL_INTERVAL{1};

// Blocks kept in hand by rank 0's threads, so they go on with the next while one is finished.
constexpr int LOCAL_BLOCKS = 2;

// A rank that asked for rows and was not yet answered.
struct Request {
    int rank;
    int threads;
};

class Coordinator {
  public:
    Coordinator(const RenderJob& job, int ranks, PictureOutputs& outputs, RenderStop& stop,
                std::mutex& writing)
        : outputs_(outputs),
          stop_(stop),
          writing_(writing),
          rows_(job.firstRow, job.height, job.width, WindowRows(job.width)),
          expected_(static_cast<std::size_t>(ranks), REQUESTS_AHEAD),
          received_(static_cast<std::size_t>(ranks), 0),
          openBlocks_((ranks - 1) * REQUESTS_AHEAD + LOCAL_BLOCKS),
          local_(job) {
        expected_[0] = 0;  // rank 0 sends nothing to itself
    }

    CoordinationEnd Run() {
        if (expected_.size() == 1 && local_.threads() == 0) {
            return CoordinationEnd::NoThreads;
        }
        for (;;) {
            if (stop_.Now() != StopReason::None) {
                return CoordinationEnd::Signalled;
            }
            bool busy = false;
            if (!Receive(&busy)) {
                return CoordinationEnd::Faulty;
            }
            for (TracedBlock& traced : local_.TakeTraced()) {
                rows_.Traced(std::move(traced));
                busy = true;
            }
            for (const std::uint8_t* row; (row = rows_.NextRow()) != nullptr; busy = true) {
                std::lock_guard lock(writing_);
                if (!outputs_.Row(rows_.written() + 1, row)) {
                    return CoordinationEnd::WriteFailed;
                }
                rows_.RowWritten();
            }
            Answer();
            while (local_.threads() > 0 && local_.unfinished() < LOCAL_BLOCKS &&
                   rows_.MayHandOut()) {
                local_.Add(rows_.HandOut(BlockRows(local_.threads(), rows_.left(), openBlocks_)));
            }
            answers_.Poll();
            if (rows_.Complete() && waiting_.empty() && received_ == expected_) {
                // Every rank has had its last answer; they all meet before they end.
                answers_.Flush();
                if (meeting_.Held()) {
                    return CoordinationEnd::Complete;
                }
            }
            if (!busy) {
                local_.WaitForTraced(POLL_INTERVAL);
            }
        }
    }

  private:
    // Takes every message waiting; false for one that brings rows its rank was not given.
    bool Receive(bool* busy) {
        TracedMessage message;
        while (traced_.Poll(&message)) {
            *busy = true;
            const std::size_t rank = static_cast<std::size_t>(message.rank);
            if (rank == 0 || rank >= received_.size()) {
                return false;
            }
            ++received_[rank];
            if (message.traced.block.rows != 0 && !rows_.Traced(std::move(message.traced))) {
                return false;
            }
            waiting_.push_back(Request{message.rank, message.threads});
        }
        return true;
    }

    // Answers the ranks waiting, in the order they asked, as far as the window lets.
    void Answer() {
        std::size_t answered = 0;
        for (; answered < waiting_.size(); ++answered) {
            const Request& request = waiting_[answered];
            if (rows_.AllHandedOut()) {
                answers_.Send(request.rank, RowBlock{});
            } else if (rows_.MayHandOut()) {
                answers_.Send(request.rank,
                              rows_.HandOut(BlockRows(request.threads, rows_.left(), openBlocks_)));
                ++expected_[static_cast<std::size_t>(request.rank)];
            } else {
                break;  // the rows below must be written first
            }
        }
        waiting_.erase(waiting_.begin(), waiting_.begin() + static_cast<long>(answered));
    }

    PictureOutputs& outputs_;
    RenderStop& stop_;
    std::mutex& writing_;
    RowBlocks rows_;
    // Messages each rank will have sent once it has had its last answer (its first requests
    // and one for each block given), and those received.
    std::vector<int> expected_;
    std::vector<int> received_;
    std::vector<Request> waiting_;
    int openBlocks_;  // blocks handed out and not back, at most, when every rank has its share
    TracedReceiver traced_;
    BlockSender answers_;
    LastMeeting meeting_;
    BlockTracer local_;  // last: its threads stop before the rest goes
};

}  // namespace

CoordinationEnd Coordinate(const RenderJob& job, int ranks, PictureOutputs& outputs,
                           RenderStop& stop, std::mutex& writing) {
    Coordinator coordinator(job, ranks, outputs, stop, writing);
    return coordinator.Run();
}
