#pragma once

// The messages of the tracing between rank 0 and the other ranks. A rank asks for rows by
// sending rank 0 what it traced; at the start it sends REQUESTS_AHEAD empty requests, so that it
// always has blocks in hand while the next ones are on their way, even when a round trip takes
// longer than a block. Rank 0 answers every such message, in order, with the next block, or
// with a block of no rows once every row is handed out.
//
// Rank 0 never waits in a call to MPI, so that it sees a stop signal at once whatever became of
// the other ranks: it receives and sends through requests it polls.

#include <mpi.h>

#include <cstdint>
#include <list>
#include <vector>

#include "mpi/block_tracer.h"

// The requests a rank has open at any time: a block is about a row for each thread, and a
// round trip between hosts as long as two or three rows must not leave a rank without one.
constexpr int REQUESTS_AHEAD = 4;

// A rank's traced block, or (traced null) a request without rows, to rank 0; threads: the
// rank's, for the size of the blocks it is given.
void SendTraced(const TracedBlock* traced, int threads);

struct TracedMessage {
    int rank = 0;
    int threads = 1;
    // No rows for a request; -1 rows for a message too short to be one (no block handed out
    // is of -1 rows).
    TracedBlock traced;
};

// At rank 0: what the ranks traced, received one message at a time.
class TracedReceiver {
  public:
    TracedReceiver() = default;
    TracedReceiver(const TracedReceiver&) = delete;
    TracedReceiver& operator=(const TracedReceiver&) = delete;

    // True with the message when one has been received whole; otherwise it begins receiving
    // the next one waiting, if any.
    bool Poll(TracedMessage* message);

  private:
    MPI_Request request_ = MPI_REQUEST_NULL;
    int source_ = 0;
    std::vector<std::uint8_t> bytes_;
};

// At rank 0: the answers to the ranks, each the block to trace next (a block of no rows for
// none), sent without waiting for them to go out.
class BlockSender {
  public:
    BlockSender() = default;
    BlockSender(const BlockSender&) = delete;
    BlockSender& operator=(const BlockSender&) = delete;

    void Send(int rank, RowBlock block);
    // Lets go of the answers that have gone out.
    void Poll();
    // Waits until every answer has gone out (when every rank is known to take them).
    void Flush();

  private:
    struct Answer {
        std::int32_t block[2];
        MPI_Request request;
    };
    std::list<Answer> answers_;  // a list: MPI holds the address of each until it is sent
};

// The ranks' last meeting, once every row is written and every rank has had its last answer:
// no rank ends before it. mpirun takes the end of any rank as the end of the job, and ending
// the job it gives the other ranks no moment once one of them has ended; a rank without rows
// left must not end while rank 0 may still be waiting for rows of a lost rank, or rank 0 could
// not finish the picture then. Entered without waiting, then polled.
class LastMeeting {
  public:
    LastMeeting() = default;
    LastMeeting(const LastMeeting&) = delete;
    LastMeeting& operator=(const LastMeeting&) = delete;

    // True once every rank has come; this rank comes with its first call.
    bool Held();

  private:
    MPI_Request request_ = MPI_REQUEST_NULL;
    bool entered_ = false;
};

// A rank's receiving of its answers from rank 0, one receive posted at a time.
class BlockReceiver {
  public:
    BlockReceiver() = default;
    ~BlockReceiver();
    BlockReceiver(const BlockReceiver&) = delete;
    BlockReceiver& operator=(const BlockReceiver&) = delete;

    // True with the answer when one arrived; posts the receive of the next answer first when
    // none is posted.
    bool Poll(RowBlock* block);

  private:
    MPI_Request request_ = MPI_REQUEST_NULL;
    std::int32_t answer_[2] = {0, 0};
};
