#pragma once

// The messages of the tracing between rank 0 and the other ranks. A rank asks for rows by
// sending rank 0 what it traced; at the start it sends two empty requests, so that it always has
// a block in hand while the next one is on its way. Rank 0 answers every such message, in
// order, with the next block, or with a block of no rows once every row is handed out.

#include <mpi.h>

#include <cstdint>

#include "mpi/block_tracer.h"

// A rank's traced block, or (traced null) a request without rows, to rank 0; threads: the
// rank's, for the size of the blocks it is given.
void SendTraced(const TracedBlock* traced, int threads);

struct TracedMessage {
    int rank = 0;
    int threads = 1;
    TracedBlock traced;  // no rows for a request
};

// At rank 0: a message of what a rank traced, if one is waiting, received; false when none
// waits. A message too short to be one has a block of -1 rows, which no block handed out is.
bool ReceiveTraced(TracedMessage* message);

// Rank 0's answer to a rank: the block to trace next, a block of no rows for none.
void SendBlock(int rank, RowBlock block);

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
