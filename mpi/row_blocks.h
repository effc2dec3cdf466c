#pragma once

// Rank 0's account of the picture's rows: the rows still to be handed out, in blocks from the
// bottom up, and the traced blocks that came back, kept until every row below them is written,
// so that rows go to the file strictly in order from the bottom whichever rank traced them.

#include <cstdint>
#include <map>

#include "mpi/block_tracer.h"

class RowBlocks {
  public:
    // The rows firstRow .. height - 1 are to be traced, each of 3 x width bytes. A block is
    // handed out only while it starts fewer than windowRows rows above the next row to be
    // written, which bounds the rows waiting in memory when one rank lags behind.
    RowBlocks(int firstRow, int height, int width, int windowRows);

    // Every row is in a block handed out.
    bool AllHandedOut() const { return next_ >= height_; }
    // The rows not yet handed out.
    int left() const { return height_ - next_; }
    // Rows are left to hand out and the next of them lies inside the window.
    bool MayHandOut() const;
    // The next rows, at most rows of them (at least one); only when MayHandOut.
    RowBlock HandOut(int rows);

    // A traced block coming back. False, keeping nothing, when it is no block handed out and
    // not yet back, or its bytes are not its rows'.
    bool Traced(TracedBlock traced);

    // The bytes of the next row to be written, or null while it is not back.
    const std::uint8_t* NextRow() const;
    // The next row was written.
    void RowWritten();

    // The rows from the bottom written so far (those finished before included).
    int written() const { return written_; }
    bool Complete() const { return written_ >= height_; }

  private:
    int height_;
    int width_;
    int windowRows_;
    int next_;                           // the first row not handed out
    int written_;                        // the first row not written
    std::map<int, int> out_;             // blocks handed out and not back: first row -> rows
    std::map<int, TracedBlock> traced_;  // blocks back and not all written, by first row
};

// The rows of the next block for a rank of this many threads: one a thread, but near the end
// of the picture no more than the rows left shared among the blocks that are open at once (each
// rank's requests ahead and rank 0's own blocks), at least one. A rank then never holds a long
// queue of rows while the others have run out, and the ranks finish together.
int BlockRows(int threads, int rowsLeft, int openBlocks);

// The window of a picture of this width: as many rows as WINDOW_BYTES hold, at least one.
int WindowRows(int width);

// Rows traced but not yet written take at most about this much of rank 0's memory.
constexpr std::size_t WINDOW_BYTES = 64u << 20;
